#pragma once

// The routing scope of capability and plug-in calls for the whole process: the signed-in profile
// and its active space, or nothing while either is unsettled.
//
//   const std::optional<CapabilityRoutingScope>& scope = ref.watch(capabilityRoutingScopeProvider);
//
// It follows profileIdentityScopeProvider and the profile's profileSpaceProvider; watchers are
// rebuilt only when the scope value itself changes (a switch passes through nothing).

#include "core/services/capability_routing_scope.h"
#include "core/state/provider.h"

#include <optional>

namespace tolvane {

struct ProfileIdentityScope;
struct ProfileSpaceState;

// The scope for `identity` and the active-space state of that profile.
std::optional<CapabilityRoutingScope> capabilityRoutingScopeOf(const ProfileIdentityScope& identity,
    const ProfileSpaceState& space);

extern const Provider<std::optional<CapabilityRoutingScope>> capabilityRoutingScopeProvider;

} // namespace tolvane
