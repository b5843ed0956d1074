#pragma once

// How the current routing scope follows the signed-in profile and its active space. The state
// holder that publishes it recomputes this whenever either source changes; a source that is not
// settled (loading, switching, failed, belonging to another profile generation) yields no scope,
// so every watcher sees the scope disappear and come back as a different value.

#include "core/services/capability_routing_scope.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace tolvane {

struct RoutingProfileIdentity {
    QString profileId;
    std::int64_t profileGeneration = 0;

    friend bool operator==(const RoutingProfileIdentity&, const RoutingProfileIdentity&) = default;
};

struct RoutingActiveSpace {
    RoutingProfileIdentity identity;  // the profile the snapshot belongs to
    QString spaceId;
    std::int64_t spaceRevision = 0;
};

struct RoutingSpaceState {
    bool loading = false;
    bool switching = false;
    bool failed = false;
    std::optional<RoutingActiveSpace> snapshot;
};

std::optional<CapabilityRoutingScope> deriveCapabilityRoutingScope(
    const std::optional<RoutingProfileIdentity>& identity, const RoutingSpaceState& space);

} // namespace tolvane
