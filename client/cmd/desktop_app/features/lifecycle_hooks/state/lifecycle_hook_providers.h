#pragma once

// The hook gateway (the node agent's service; tests put a fake in its place) and the shared hook
// state, kept for the whole run so the last lists survive leaving the settings.

#include "features/lifecycle_hooks/state/lifecycle_hook_notifier.h"

#include "core/state/provider.h"

namespace tolvane {

extern const Provider<LifecycleHookGateway*> lifecycleHookGatewayProvider;
extern const NotifierProvider<LifecycleHookNotifier> lifecycleHookProvider;

} // namespace tolvane
