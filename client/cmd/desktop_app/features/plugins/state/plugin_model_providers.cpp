#include "features/plugins/state/plugin_model_providers.h"

#include "core/connection/recovery/connection_providers.h"
#include "core/router/route_sources.h"

namespace tolvane {

const Provider<std::shared_ptr<const GrpcPluginModelManagementApi>> pluginModelManagementClientProvider{
    "pluginModelManagementClientProvider",
    [](Ref& ref) -> std::shared_ptr<const GrpcPluginModelManagementApi> {
        AuthStatusNotifier* auth = &ref.read(authStatusProvider);
        NodeAgentConnector* connector = ref.read(nodeAgentConnectorProvider);
        return std::make_shared<const GrpcPluginModelManagementApi>(*connector, [auth]() -> std::optional<bool> {
            if (!auth->state().hasValue()) {
                return std::nullopt;
            }
            return auth->state().value().isLoggedIn;
        });
    },
    {&nodeAgentConnectorProvider, &authStatusProvider}};

} // namespace tolvane
