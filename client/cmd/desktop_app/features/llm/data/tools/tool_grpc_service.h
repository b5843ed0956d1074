#pragma once

// The node agent's service for the catalogue of tools available to agents.
// Each method makes one call with the caller's deadline (30 s when none is given); failed calls
// throw GrpcPublicFailure and failed replies CommonPublicFailure. Streams are handed back open;
// destroying the handle cancels them.

#include "features/llm/data/common/agent_facade_service.h"

#include "core/grpc/stream_call.h"

#include "brivanta/facade/llm/tools.pb.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>

namespace tolvane {

namespace llm = brivanta::facade::llm;

// The calls that send the request and check the reply, nothing more: one row each
// (see TOLVANE_LLM_DECLARE_CALL).
#define TOLVANE_TOOL_CALLS(CALL)                                                                                                  \
    CALL(listAvailableTools, ListAvailableTools, ListAvailableToolsRequest, ListAvailableToolsResponse, kDefaultTimeout, Checked)

class ToolGrpcService : public AgentFacadeService {
public:
    static ToolGrpcService& instance();
    using AgentFacadeService::AgentFacadeService;

    using Timeout = std::optional<std::chrono::milliseconds>;

    TOLVANE_TOOL_CALLS(TOLVANE_LLM_DECLARE_CALL)

protected:
    QString serviceName() const override { return QStringLiteral("ToolGrpcService"); }
};

} // namespace tolvane
