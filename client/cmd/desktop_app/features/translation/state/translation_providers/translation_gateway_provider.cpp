/*
 * Defines the providers that hand translation code its gateway and its detection service. The
 * gateway is shared by shared_ptr, whereas the service comes as a plain pointer to a singleton
 * that the receiver must not delete.
 */
#include "features/translation/state/translation_providers/translation_gateway_provider.h"

#include "features/translation/data/operation/grpc_translation_gateway.h"

#include "core/connection/recovery/node_agent_connector.h"

namespace tolvane {

const Provider<std::shared_ptr<TranslationGateway>> translationGatewayProvider{
    "translationGatewayProvider", [](Ref&) -> std::shared_ptr<TranslationGateway> {
        return std::make_shared<GrpcTranslationGateway>(NodeAgentConnector::instance());
    }};

const Provider<TranslationFacadeGrpcService*> translationFacadeServiceProvider{
    "translationFacadeServiceProvider", [](Ref&) { return &TranslationFacadeGrpcService::instance(); }};

} // namespace tolvane
