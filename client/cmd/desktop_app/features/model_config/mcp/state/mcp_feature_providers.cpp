/*
 * Supplies the MCP feature's gateway and its capability-change callback to the provider container.
 */
#include "features/model_config/mcp/state/mcp_feature_providers.h"

#include "features/model_config/mcp/data/mcp_feature_grpc_gateway.h"

namespace tolvane {

const Provider<std::shared_ptr<MCPFeatureGateway>> mcpFeatureGatewayProvider{"mcpFeatureGatewayProvider",
    [](Ref&) {
        // The process-wide instance, not owned by the container.
        return std::shared_ptr<MCPFeatureGateway>(&MCPFeatureGrpcGateway::instance(), [](MCPFeatureGateway*) {});
    }};

// By default the callback does nothing, so it can be called even where no one has supplied a
// reaction.
const Provider<MCPCapabilityChanged> mcpCapabilityChangedProvider{
    "mcpCapabilityChangedProvider", [](Ref&) { return MCPCapabilityChanged([] {}); }};

} // namespace tolvane
