#pragma once

// The app's one preparation service and the plug-in model calls it installs through.

#include "core/state/provider.h"
#include "core/state/ref.h"
#include "features/preparation/data/grpc_plugin_model_management_api.h"
#include "features/preparation/domain/preparation_service.h"

#include <memory>

namespace tolvane {

// The plug-in model calls on the connector's channel.
std::shared_ptr<const GrpcPluginModelManagementApi> createPluginPreparationModels();

// A GrpcPreparationService whose installer holds a new GrpcBuiltinModelsService, the plug-in
// service singleton and `pluginModels`, all on the connector's channel.
std::shared_ptr<PreparationService> createPreparationService(
    std::shared_ptr<const GrpcPluginModelManagementApi> pluginModels);

// Model calls that go through the plug-in preparation service.
inline const Provider<std::shared_ptr<const GrpcPluginModelManagementApi>> pluginPreparationModelsProvider{
    "pluginPreparationModelsProvider", [](Ref&) -> std::shared_ptr<const GrpcPluginModelManagementApi> {
        return createPluginPreparationModels();
    }};

inline const Provider<std::shared_ptr<PreparationService>> preparationServiceProvider{
    "preparationServiceProvider",
    [](Ref& ref) { return createPreparationService(ref.read(pluginPreparationModelsProvider)); },
    {&pluginPreparationModelsProvider}};

} // namespace tolvane
