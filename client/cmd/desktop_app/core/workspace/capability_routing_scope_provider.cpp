#include "core/workspace/capability_routing_scope_provider.h"

#include "core/identity/profile_space_provider.h"
#include "core/services/routing_scope_derivation.h"
#include "core/identity/scope/profile_identity_scope.h"
#include "core/state/ref.h"

namespace tolvane {

std::optional<CapabilityRoutingScope> capabilityRoutingScopeOf(const ProfileIdentityScope& identity,
    const ProfileSpaceState& space)
{
    RoutingSpaceState routing{space.loading, space.switching, space.error != nullptr, std::nullopt};
    if (space.snapshot) {
        const ActiveSpaceSnapshot& snapshot = *space.snapshot;
        routing.snapshot = RoutingActiveSpace{
            {snapshot.scope.profileId, snapshot.scope.profileGeneration}, snapshot.spaceId, snapshot.revision};
    }
    return deriveCapabilityRoutingScope(
        RoutingProfileIdentity{identity.profileId, identity.profileGeneration}, routing);
}

const Provider<std::optional<CapabilityRoutingScope>> capabilityRoutingScopeProvider{
    "capabilityRoutingScopeProvider",
    [](Ref& ref) -> std::optional<CapabilityRoutingScope> {
        const std::optional<ProfileIdentityScope> identity = ref.watch(profileIdentityScopeProvider);
        if (!identity) {
            return std::nullopt;
        }
        return ref.watch(profileSpaceProvider(*identity),
            [identity = *identity](const ProfileSpaceState& space) { return capabilityRoutingScopeOf(identity, space); });
    },
    {&profileIdentityScopeProvider, &profileSpaceProvider}};

} // namespace tolvane
