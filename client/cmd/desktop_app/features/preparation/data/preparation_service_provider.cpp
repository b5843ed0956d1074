/*
 * Wires the preparation service to the node agent connector. The installer keeps references, not
 * owners, so the built-in model service and the plug-in model calls sit in one shared block that
 * is handed to the service along with the installer. The plug-in service is a singleton and stays
 * outside that block.
 */
#include "features/preparation/data/preparation_service_provider.h"

#include "core/connection/plugin/plugin_grpc_service.h"
#include "core/connection/recovery/node_agent_connector.h"
#include "features/preparation/data/grpc_builtin_models_service.h"
#include "features/preparation/data/grpc_preparation_service.h"

namespace tolvane {

namespace {

// What the installer refers to, kept alive with the service.
struct InstallerParts {
    explicit InstallerParts(std::shared_ptr<const GrpcPluginModelManagementApi> models)
        : builtinModels(NodeAgentConnector::instance()), pluginModels(std::move(models))
    {
    }
    GrpcBuiltinModelsService builtinModels;
    std::shared_ptr<const GrpcPluginModelManagementApi> pluginModels;
};

} // namespace

std::shared_ptr<const GrpcPluginModelManagementApi> createPluginPreparationModels()
{
    return std::make_shared<const GrpcPluginModelManagementApi>(NodeAgentConnector::instance());
}

std::shared_ptr<PreparationService> createPreparationService(
    std::shared_ptr<const GrpcPluginModelManagementApi> pluginModels)
{
    auto parts = std::make_shared<InstallerParts>(std::move(pluginModels));
    // The installer binds to objects held by `parts`, so that block must outlive each install.
    // `pluginModels` must not be null, as it is dereferenced here.
    auto installer = std::make_shared<const PreparationInstaller>(parts->builtinModels, PluginGrpcService::instance(),
        *parts->pluginModels);
    return std::make_shared<GrpcPreparationService>(NodeAgentConnector::instance(), std::move(installer), parts);
}

} // namespace tolvane
