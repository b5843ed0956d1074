/*
 * Wires the hook state to its gateway: the notifier is built with whatever the gateway provider
 * yields, and that provider is also listed as its dependency, so the two must stay in step.
 */
#include "features/lifecycle_hooks/state/lifecycle_hook_providers.h"

#include "features/lifecycle_hooks/data/lifecycle_hook_service_gateway.h"

#include "core/state/ref.h"

namespace tolvane {

const Provider<LifecycleHookGateway*> lifecycleHookGatewayProvider{"lifecycleHookGatewayProvider",
    [](Ref&) -> LifecycleHookGateway* { return &LifecycleHookServiceGateway::instance(); }};

const NotifierProvider<LifecycleHookNotifier> lifecycleHookProvider{"lifecycleHookProvider",
    [](Ref& ref) { return std::make_unique<LifecycleHookNotifier>(ref.watch(lifecycleHookGatewayProvider)); },
    {&lifecycleHookGatewayProvider}};

} // namespace tolvane
