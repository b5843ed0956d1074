/*
 * Yields a scope only when profile and space are both settled and agree; any doubt gives none.
 */
#include "core/services/routing_scope_derivation.h"

namespace tolvane {

std::optional<CapabilityRoutingScope> deriveCapabilityRoutingScope(
    const std::optional<RoutingProfileIdentity>& identity, const RoutingSpaceState& space)
{
    // Trimming serves the test only: a blank id is rejected, but an accepted id is passed on
    // untrimmed.
    if (!identity || identity->profileId.trimmed().isEmpty() || identity->profileGeneration <= 0)
        return std::nullopt;
    if (space.loading || space.switching || space.failed || !space.snapshot)
        return std::nullopt;
    const RoutingActiveSpace& snapshot = *space.snapshot;
    // Generations count too: a snapshot of generation 3 gives no scope once the same profile is at
    // 4.
    if (!(snapshot.identity == *identity))
        return std::nullopt;
    if (snapshot.spaceId.isEmpty() || snapshot.spaceRevision <= 0)
        return std::nullopt;
    return CapabilityRoutingScope{identity->profileId, identity->profileGeneration, snapshot.spaceId,
        snapshot.spaceRevision};
}

} // namespace tolvane
