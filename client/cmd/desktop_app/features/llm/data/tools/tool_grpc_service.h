#pragma once

// The node agent's service for the catalogue of tools available to agents.
// Each method makes one call with the caller's deadline (30 s when none is given); failed calls
// throw GrpcPublicFailure and failed replies CommonPublicFailure. Streams are handed back open;
// destroying the handle cancels them.

#include "features/llm/data/common/llm_grpc_service.h"

#include "core/grpc/stream_call.h"

#include "brivanta/facade/llm/tools.pb.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>

namespace tolvane {

namespace llm = brivanta::facade::llm;

class ToolGrpcService : public LlmGrpcService {
public:
    static ToolGrpcService& instance();
    using LlmGrpcService::LlmGrpcService;

    using Timeout = std::optional<std::chrono::milliseconds>;

    QCoro::Task<llm::ListAvailableToolsResponse> listAvailableTools(
        llm::ListAvailableToolsRequest request, Timeout timeout = std::nullopt) const;

protected:
    QString serviceName() const override { return QStringLiteral("ToolGrpcService"); }
};

} // namespace tolvane
