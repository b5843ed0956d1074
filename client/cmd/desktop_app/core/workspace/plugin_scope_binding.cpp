#include "core/workspace/plugin_scope_binding.h"

#include "core/workspace/capability_routing_scope_provider.h"

namespace tolvane {

PluginScopeCheck localPluginScopeCheck(Ref& ref)
{
    const std::optional<CapabilityRoutingScope> captured = ref.watch(capabilityRoutingScopeProvider);
    auto alive = std::make_shared<bool>(true);
    ref.onDispose([alive] { *alive = false; });
    // The Ref is read only while its holder is alive (the check asks holderCurrent first).
    auto readScope = [ref]() mutable { return ref.read(capabilityRoutingScopeProvider); };
    return PluginScopeCheck::forHolder(captured, std::move(readScope), [alive] { return *alive; });
}

PluginScopedCalls localPluginScopedCalls(Ref& ref, std::shared_ptr<GrpcChannel> channel,
    brivanta::client::common::WorkerType workerType)
{
    return PluginScopedCalls(std::move(channel), workerType, localPluginScopeCheck(ref));
}

} // namespace tolvane
