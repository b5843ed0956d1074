#include "core/workspace/routing_service_provider.h"

#include "core/connection/recovery/node_agent_connector.h"
#include "core/state/ref.h"

namespace tolvane {

const Provider<std::shared_ptr<const RoutingService>> routingServiceProvider{"routingServiceProvider",
    [](Ref&) -> std::shared_ptr<const RoutingService> {
        return std::make_shared<const GrpcRoutingService>(NodeAgentConnector::instance());
    }};

} // namespace tolvane
