#pragma once

// The preparation controller of each owner.
//
//   PreparationController& controller = scope.read(preparationProvider(owner));
//   Subscription watching = scope.listen(preparationProvider(owner), this, [this] { redraw(); });

#include "core/workspace/capability_routing_scope_provider.h"
#include "core/services/capability_routing_scope.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "core/state/ref.h"
#include "features/preparation/data/preparation_service_provider.h"
#include "features/preparation/state/preparation_controller.h"

#include <memory>
#include <optional>

namespace tolvane {

// One controller per owner (owners compare by identity), while a view watches it: on the turn
// after the last one goes, it is discarded and its work stopped. A knowledge owner's controller
// reads the routing scope in force, so a change of scope disposes it (stopping its work and
// dropping every later answer); the one made next starts revoked because the owner's scope is gone.
inline const NotifierProviderFamily<PreparationController, PreparationOwner> preparationProvider{
    "preparationProvider",
    [](Ref& ref, const PreparationOwner& owner) {
        std::optional<CapabilityRoutingScope> scope;
        if (owner.ownsKnowledgeBase()) {
            scope = ref.read(capabilityRoutingScopeProvider);
        }
        auto controller = std::make_unique<PreparationController>(owner, ref.read(preparationServiceProvider),
            [scope] { return scope; });
        PreparationController* raw = controller.get();
        ref.onDispose([raw] { raw->dispose(); });
        return controller;
    },
    {&preparationServiceProvider, &capabilityRoutingScopeProvider}, ProviderLife::whileWatched};

} // namespace tolvane
