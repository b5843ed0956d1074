#pragma once

// The catalogue holders the model field watches:
//
//   ModelCatalogController& catalog = container.read(modelCatalogProvider(providerId));
//   launchGuarded(catalog.load(true));                     // the field's refresh control
//
// One controller per provider id; a change of the authority or of the gateway replaces it, which
// cancels its call in flight.

#include "features/model_providers/state/catalog/model_catalog_controller.h"
#include "features/model_providers/data/catalog/provider_catalog_gateway.h"

#include "core/state/provider.h"

#include <memory>

namespace tolvane {

// ProviderCatalogGrpcGateway::instance() unless a scope overrides it.
extern const Provider<std::shared_ptr<ProviderCatalogGateway>> providerCatalogGatewayProvider;

// One catalogue per provider id while a screen watches it; it goes (cancelling its call) on the
// turn after its last watcher.
extern const NotifierProviderFamily<ModelCatalogController, QString> modelCatalogProvider;

} // namespace tolvane
