#pragma once

// What a classifier holder needs to drop answers that arrive for another profile or space: whether
// it is still the live instance of its provider, and the routing scope in force now.

#include "core/services/capability_routing_scope.h"

#include <functional>
#include <memory>
#include <optional>

namespace tolvane {

struct ClassifierScopeGuard {
    // False once the provider was disposed or rebuilt; shared with running calls.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    // Read only while `alive` holds.
    std::function<std::optional<CapabilityRoutingScope>()> currentScope;

    bool isAlive() const { return alive && *alive; }
    // Alive and the scope in force equals `scope`.
    bool unchanged(const CapabilityRoutingScope& scope) const
    {
        return isAlive() && currentScope && currentScope() == scope;
    }
};

} // namespace tolvane
