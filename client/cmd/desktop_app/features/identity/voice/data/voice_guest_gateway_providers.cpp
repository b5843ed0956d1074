/*
 * Creates the two gRPC gateways on NodeAgentConnector::instance() and hands them out as interface
 * pointers, so code reading these providers needs no gRPC class.
 */
#include "features/identity/voice/data/voice_guest_gateway_providers.h"

#include "core/connection/recovery/node_agent_connector.h"
#include "features/identity/voice/data/profile_guest_grpc_gateway.h"
#include "features/identity/voice/data/voice_identity_grpc_gateway.h"

namespace tolvane {

// The lambda spells out its return type because make_shared yields a pointer to the gRPC class,
// not to the interface.
const Provider<std::shared_ptr<ProfileGuestGateway>> profileGuestGatewayProvider{
    "profileGuestGatewayProvider", [](Ref&) -> std::shared_ptr<ProfileGuestGateway> {
        return std::make_shared<ProfileGuestGrpcGateway>(NodeAgentConnector::instance());
    }};

const Provider<std::shared_ptr<VoiceIdentityGateway>> voiceIdentityGatewayProvider{
    "voiceIdentityGatewayProvider", [](Ref&) -> std::shared_ptr<VoiceIdentityGateway> {
        return std::make_shared<VoiceIdentityGrpcGateway>(NodeAgentConnector::instance());
    }};

} // namespace tolvane
