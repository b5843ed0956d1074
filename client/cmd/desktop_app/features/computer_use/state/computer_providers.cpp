/*
 * Wires each scope's controller to a gateway of its own and ties its disposal to the provider's
 * life.
 */
#include "features/computer_use/state/computer_providers.h"

#include "features/computer_use/data/computer_grpc_gateway.h"

#include "core/connection/recovery/node_agent_connector.h"
#include "core/state/ref.h"

namespace tolvane {

const Provider<ComputerGatewayFactory> computerGatewayProvider{"computerGatewayProvider", [](Ref&) {
    return ComputerGatewayFactory([] {
        // The gateways are separate objects but share the one connector.
        return std::make_shared<ComputerGrpcGateway>(NodeAgentConnector::instance());
    });
}};

const NotifierProviderFamily<ComputerController, ComputerScope> computerProvider{"computerProvider",
    [](Ref& ref, const ComputerScope& scope) {
        const ComputerGatewayFactory& makeGateway = ref.read(computerGatewayProvider);
        auto controller = std::make_unique<ComputerController>(scope, makeGateway());
        // The unique_ptr is moved out on return, so the hook keeps a plain pointer; it must run
        // before the controller is destroyed.
        ComputerController* raw = controller.get();
        ref.onDispose([raw] { raw->dispose(); });
        return controller;
    },
    {&computerGatewayProvider}, ProviderLife::whileWatched};

} // namespace tolvane
