#include "features/mcp/state/mcp_feature_providers.h"

#include "features/mcp/data/mcp_feature_grpc_gateway.h"
#include "features/ai_workspace/state/host_capability_revision.h"

#include "core/state/ref.h"

namespace tolvane {

const Provider<std::shared_ptr<MCPFeatureGateway>> mcpFeatureGatewayProvider{"mcpFeatureGatewayProvider",
    [](Ref&) {
        // The process-wide instance, not owned by the container.
        return std::shared_ptr<MCPFeatureGateway>(&MCPFeatureGrpcGateway::instance(), [](MCPFeatureGateway*) {});
    }};

// Whoever lists tools or skills reloads when the capability revision moves.
const Provider<MCPCapabilityChanged> mcpCapabilityChangedProvider{"mcpCapabilityChangedProvider",
    [](Ref& ref) {
        HostCapabilityRevisionNotifier& revision = ref.read(hostCapabilityRevisionProvider);
        return MCPCapabilityChanged([&revision] { revision.raise(); });
    },
    {&hostCapabilityRevisionProvider}};

} // namespace tolvane
