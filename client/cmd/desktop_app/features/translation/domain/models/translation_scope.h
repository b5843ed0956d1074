#pragma once

#include "core/services/capability_routing_scope.h"

#include "brivanta/facade/capability/capability.pb.h"

namespace tolvane {

// The routing scope every translation request carries. Throws TranslationFailure(scope) unless
// the profile and space ids are set and the generation and revision are above 0.
brivanta::facade::capability::RoutingScope translationScope(const CapabilityRoutingScope& scope);

// Field-for-field equality of two routing scopes.
bool sameRoutingScope(const brivanta::facade::capability::RoutingScope& a,
    const brivanta::facade::capability::RoutingScope& b);

} // namespace tolvane
