#pragma once

// The signed-in profile that scopes caches and requests, absent for a guest:
//
//   std::optional<ProfileIdentityScope> scope = container.read(profileIdentityScopeProvider);
//
// Recomputed whenever the sign-in status changes.

#include "core/state/provider.h"

#include <QString>

#include <optional>

namespace tolvane {

struct ProfileIdentityScope {
    QString profileId;
    qint64 profileGeneration = 0;
    bool operator==(const ProfileIdentityScope&) const = default;
};

extern const Provider<std::optional<ProfileIdentityScope>> profileIdentityScopeProvider;

}  // namespace tolvane
