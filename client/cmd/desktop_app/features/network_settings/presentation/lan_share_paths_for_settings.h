#pragma once

// The local shares as the network settings count them: an empty list, without asking the node
// agent, until the LAN configuration is known with the channel on; then the LAN console's list.
//
//   const AsyncValue<QList<SharedPathInfo>>& shares = ref.watch(lanSharePathsForSettingsProvider);

#include "features/lan_share/state/local_share_paths_notifier.h"

#include "core/state/async_value.h"
#include "core/state/provider.h"

namespace tolvane {

extern const Provider<AsyncValue<QList<SharedPathInfo>>> lanSharePathsForSettingsProvider;

} // namespace tolvane
