/*
 * Derives the share list for the settings page from the LAN configuration and the local shares,
 * passing the latter on only while the channel is enabled.
 */
#include "features/network_settings/presentation/lan_share_paths_for_settings.h"

#include "features/lan_share/state/lan_share_providers.h"
#include "features/lan_share/state/network_settings_providers.h"

#include "core/state/ref.h"

namespace tolvane {

const Provider<AsyncValue<QList<SharedPathInfo>>> lanSharePathsForSettingsProvider{"lanSharePathsForSettingsProvider",
    [](Ref& ref) {
        const bool enabled = ref.watch(lanShareConfigProvider, [](const AsyncValue<LanGlobalConfig>& config) {
            const LanGlobalConfig* value = config.valueOrNull();
            return value && value->enabled;
        });
        // Returning before the second watch is what keeps the local shares from being requested; a
        // configuration without a value counts as off.
        if (!enabled)
            return AsyncValue<QList<SharedPathInfo>>::data({});
        return ref.watch(localSharePathsProvider);
    },
    {&lanShareConfigProvider, &localSharePathsProvider}};

} // namespace tolvane
