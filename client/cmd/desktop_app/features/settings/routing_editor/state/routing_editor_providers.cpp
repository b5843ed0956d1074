/*
 * Builds the routing editor from a watched scope and service, and hands it a reader for checking
 * the scope later on.
 */
#include "features/settings/routing_editor/state/routing_editor_providers.h"

#include "core/state/ref.h"
#include "core/workspace/capability_routing_scope_provider.h"

namespace tolvane {

const NotifierProvider<RoutingEditorController> routingEditorProvider{"routingEditorProvider",
    [](Ref& ref) {
        std::optional<CapabilityRoutingScope> scope = ref.watch(capabilityRoutingScopeProvider);
        std::shared_ptr<const RoutingService> service = ref.watch(routingServiceProvider);
        // Read only while the controller is mounted: dispose() runs before this Ref goes.
        auto controller = std::make_unique<RoutingEditorController>(std::move(service), std::move(scope),
            [ref]() mutable { return ref.read(capabilityRoutingScopeProvider); });
        // Taken before ownership leaves with the return value; the dispose callback goes through
        // this pointer, so it has to run while the controller still exists.
        RoutingEditorController* raw = controller.get();
        ref.onDispose([raw] { raw->dispose(); });
        return controller;
    },
    {&capabilityRoutingScopeProvider, &routingServiceProvider}, ProviderLife::whileWatched};

} // namespace tolvane
