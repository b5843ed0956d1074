#pragma once

// The node agent's service for lifecycle hooks and their handlers.
// Each method makes one call with the caller's deadline (30 s when none is given); failed calls
// throw GrpcPublicFailure and failed replies CommonPublicFailure. Streams are handed back open;
// destroying the handle cancels them.

#include "features/llm/data/llm_grpc_service.h"

#include "core/grpc/stream_call.h"

#include "brivanta/facade/llm/hooks.pb.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>

namespace tolvane {

namespace llm = brivanta::facade::llm;

class LifecycleHookGrpcService : public LlmGrpcService {
public:
    static LifecycleHookGrpcService& instance();
    using LlmGrpcService::LlmGrpcService;

    using Timeout = std::optional<std::chrono::milliseconds>;

    QCoro::Task<llm::ListLifecycleHookHandlersResponse> listLifecycleHookHandlers(
        llm::ListLifecycleHookHandlersRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::PreviewLifecycleHookConfigResponse> previewLifecycleHookConfig(
        llm::PreviewLifecycleHookConfigRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::SaveLifecycleHookConfigResponse> saveLifecycleHookConfig(
        llm::SaveLifecycleHookConfigRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::ListLifecycleHookConfigsResponse> listLifecycleHookConfigs(
        llm::ListLifecycleHookConfigsRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::ListLifecycleHookAuditsResponse> listLifecycleHookAudits(
        llm::ListLifecycleHookAuditsRequest request, Timeout timeout = std::nullopt) const;

protected:
    QString serviceName() const override { return QStringLiteral("LifecycleHookGrpcService"); }
};

} // namespace tolvane
