#include "features/settings/speech_routing/speech_routing_services.h"

#include "features/settings/speech_routing/speech_plugin_grpc_catalog.h"
#include "features/model_providers/data/provider_grpc_service.h"
#include "features/speech/data/routing/speech_routing_grpc_service.h"

#include "core/connection/plugin/plugin_grpc_service.h"

namespace tolvane {

const Provider<SpeechRoutingServices> speechRoutingServicesProvider{"speechRoutingServicesProvider", [](Ref&) {
    SpeechRoutingServices services;
    // Process-wide singletons: not owned here.
    services.gateway = std::shared_ptr<SpeechRoutingGateway>(&SpeechRoutingGrpcService::instance(), [](auto*) {});
    services.plugins = std::make_shared<SpeechPluginGrpcCatalog>(PluginGrpcService::instance());
    services.listProviders = []() -> QCoro::Task<QList<ProviderDetail>> {
        QCoro::Task<QList<ProviderDetail>> listing = ProviderGrpcService::instance().listProviders();
        co_return co_await std::move(listing);
    };
    return services;
}};

} // namespace tolvane
