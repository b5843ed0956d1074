/*
 * Defines the provider that builds the gRPC gateway on the shared node-agent connector and exposes
 * it only as the abstract interface, so its users don't depend on gRPC types.
 */
#include "features/speech/data/recognition/managed_recognition_gateway_provider.h"

#include "features/speech/data/recognition/managed_recognition_grpc_gateway.h"

#include "core/connection/recovery/node_agent_connector.h"

namespace tolvane {

const Provider<std::shared_ptr<ManagedRecognitionGateway>> managedRecognitionGatewayProvider{
    "managedRecognitionGatewayProvider", [](Ref&) -> std::shared_ptr<ManagedRecognitionGateway> {
        return std::make_shared<ManagedRecognitionGrpcGateway>(NodeAgentConnector::instance());
    }};

} // namespace tolvane
