#pragma once

// The tool list of the node agent's tool service as plain records. Fails at once with StateError
// "gRPC service unavailable" without a connection; a refused reply throws its CommonPublicFailure,
// a failed call its GrpcPublicFailure.

#include "features/agent_tools/available_tools_gateway.h"

#include "features/llm/data/tools/tool_grpc_service.h"

namespace tolvane {

class ChannelProvider;

class AvailableToolsGrpcService final : public AvailableToolsGateway {
public:
    static AvailableToolsGrpcService& instance();
    explicit AvailableToolsGrpcService(const ChannelProvider& channels);

    QCoro::Task<QList<ToolInfo>> listAvailableTools() override;

private:
    const ChannelProvider& channels_;
    ToolGrpcService service_;
};

} // namespace tolvane
