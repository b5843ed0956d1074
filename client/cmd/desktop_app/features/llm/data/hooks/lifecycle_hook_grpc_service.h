#pragma once

// The node agent's service for lifecycle hooks and their handlers.
// Each method makes one call with the caller's deadline (30 s when none is given); failed calls
// throw GrpcPublicFailure and failed replies CommonPublicFailure, also a preview or save reply
// without its preview or configuration.

#include "features/llm/data/common/llm_grpc_service.h"

#include "core/grpc/stream_call.h"

#include "brivanta/facade/llm/hooks.pb.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>
#include <vector>

namespace tolvane {

namespace llm = brivanta::facade::llm;

// What the hook settings show: the handlers, every stored hook and the first page of audits.
struct LifecycleHookOverview {
    std::vector<llm::LifecycleHookHandlerDescriptor> handlers;
    std::vector<llm::LifecycleHookConfig> configs;
    std::vector<llm::LifecycleHookAuditRecord> audits;
    bool earlierAuditsExist = false;
};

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

    // The settings' calls, with requests from LifecycleHookRequests; a save is followed by a new load.
    QCoro::Task<LifecycleHookOverview> loadLifecycleHooks() const;
    QCoro::Task<llm::LifecycleHookConfigPreview> previewLifecycleHook(
        llm::PreviewLifecycleHookConfigRequest request) const;
    QCoro::Task<llm::LifecycleHookConfig> saveLifecycleHook(llm::SaveLifecycleHookConfigRequest request) const;
    QCoro::Task<LifecycleHookOverview> saveAndReload(llm::SaveLifecycleHookConfigRequest request) const;

protected:
    QString serviceName() const override { return QStringLiteral("LifecycleHookGrpcService"); }
};

} // namespace tolvane
