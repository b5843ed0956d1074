#pragma once

// Whose recovery picture is meant: the signed-in profile, its active space and that space's
// revision. Keys the recovery controller and travels with every recovery request.

#include "core/identity/scope/profile_identity_scope.h"

#include <QString>

#include <cstddef>
#include <tuple>

namespace tolvane {

struct RecoveryAuthority {
    ProfileIdentityScope profile;
    QString spaceId;
    qint64 spaceRevision = 0;  // above 0

    bool operator==(const RecoveryAuthority&) const = default;
    // Only to key the controller family.
    bool operator<(const RecoveryAuthority& other) const
    {
        return std::tie(profile.profileId, profile.profileGeneration, spaceId, spaceRevision)
            < std::tie(other.profile.profileId, other.profile.profileGeneration, other.spaceId,
                       other.spaceRevision);
    }
};

std::size_t qHash(const RecoveryAuthority& authority, std::size_t seed = 0) noexcept;

}  // namespace tolvane
