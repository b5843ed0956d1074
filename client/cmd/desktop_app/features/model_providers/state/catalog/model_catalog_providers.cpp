/*
 * Builds the gateway holder and the per-provider controllers, handing a controller the authority
 * and gateway read at that moment, so neither changes during its life.
 */
#include "features/model_providers/state/catalog/model_catalog_providers.h"

#include "features/model_providers/state/catalog/model_catalog_authority.h"
#include "features/model_providers/data/catalog/provider_catalog_grpc_gateway.h"

#include "core/state/ref.h"

namespace tolvane {

const Provider<std::shared_ptr<ProviderCatalogGateway>> providerCatalogGatewayProvider{
    "providerCatalogGatewayProvider", [](Ref&) -> std::shared_ptr<ProviderCatalogGateway> {
        // The gateway lives for the process; the holder only lends it.
        return std::shared_ptr<ProviderCatalogGateway>(&ProviderCatalogGrpcGateway::instance(),
            [](ProviderCatalogGateway*) {});
    }};

const NotifierProviderFamily<ModelCatalogController, QString> modelCatalogProvider{
    "modelCatalogProvider",
    [](Ref& ref, const QString& providerId) {
        const auto authority = ref.watch(modelCatalogAuthorityProvider);
        auto gateway = ref.watch(providerCatalogGatewayProvider);
        auto controller = std::make_unique<ModelCatalogController>(providerId, authority, std::move(gateway));
        // Ownership leaves with the returned unique_ptr, so the hook keeps a plain pointer. It is
        // registered before the start, and `dispose` may run again from the destructor without
        // effect.
        ModelCatalogController* raw = controller.get();
        ref.onDispose([raw] { raw->dispose(); });
        // Only queues the load, so the request goes out after this builder has returned.
        raw->start();
        return controller;
    },
    {&modelCatalogAuthorityProvider, &providerCatalogGatewayProvider}, ProviderLife::whileWatched};

} // namespace tolvane
