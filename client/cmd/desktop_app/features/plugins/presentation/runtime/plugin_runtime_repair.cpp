/*
 * Turns the fallback reason into one of three actions and returns once it has been started. Both
 * operation branches go through the same notifier and `launchPluginOperation`, so a repair takes
 * the same path as other plug-in operations launched that way.
 */
#include "features/plugins/presentation/runtime/plugin_runtime_repair.h"

#include "features/plugins/presentation/plugin_install_dialog.h"
#include "features/plugins/presentation/plugin_operation_launch.h"
#include "features/plugins/state/plugin_providers.h"

#include "core/router/app_router.h"
#include "core/router/app_router_provider.h"
#include "core/state/provider_container.h"

namespace tolvane {

void repairPluginRuntime(QWidget* parent, ProviderContainer& scope, const InstalledPlugin& plugin,
    PluginRuntimeSelectionReason reason, bool restartIfRunning)
{
    PluginOperationNotifier* operations = &scope.read(pluginOperationProvider);
    switch (reason) {
    case PluginRuntimeSelectionReason::acceleratorRuntimeNotInstalled: {
        const MarketPlugin entry = MarketPlugin::forInstalled(plugin.info);
        // The dialog calls these lambdas after this function has returned. They hold their own
        // copy of `entry` but only pointers to the container and the notifier, which must both
        // outlive the dialog.
        ProviderContainer* where = &scope;
        openPluginInstallDialog(
            parent, entry,
            [operations, entry](PluginDevicePreference preference) { return operations->getInstallPlan(entry, preference); },
            [where, operations, entry](PluginDevicePreference preference, std::optional<PluginGPUInstallConfirmation> consent) {
                launchPluginOperation(*where, operations->installMarketPluginWithConfirmation(entry, preference, consent));
            },
            PluginDevicePreference::gpuPreferred, scope.read(pluginSessionProvider).nowMicros);
        return;
    }
    case PluginRuntimeSelectionReason::acceleratorFailure:
        launchPluginOperation(scope,
            operations->setDevicePreference(plugin.info.pluginId, PluginDevicePreference::automatic, restartIfRunning));
        return;
    default:
        // With no router the default branch does nothing, so the click has no visible effect.
        if (const std::shared_ptr<AppRouter>& router = scope.read(appRouterProvider)) {
            router->go(QString::fromLatin1(kPluginGpuEnvironmentRoute));
        }
        return;
    }
}

} // namespace tolvane
