#pragma once

// The signed-in profile that scopes caches and requests, absent for a guest:
//
//   std::optional<ProfileIdentityScope> scope = container.read(profileIdentityScopeProvider);
//
// Recomputed whenever the sign-in status changes; its dependents are rebuilt only when the scope
// itself changes (a status refresh passes through "no scope" while it loads).

#include "core/state/provider.h"

#include <QString>

#include <optional>

namespace tolvane {

struct AuthStatus;
template <typename T>
class AsyncValue;

struct ProfileIdentityScope {
    QString profileId;  // trimmed
    qint64 profileGeneration = 0;
    bool operator==(const ProfileIdentityScope&) const = default;
    // Families of per-profile state holders are keyed by the scope.
    bool operator<(const ProfileIdentityScope& other) const
    {
        if (profileId != other.profileId) {
            return profileId < other.profileId;
        }
        return profileGeneration < other.profileGeneration;
    }
};

// The scope a sign-in status gives: only a settled status of a signed-in user whose profile
// runtime is ready, with a profile id that is not blank and a generation above 0.
std::optional<ProfileIdentityScope> profileIdentityScopeOf(const AsyncValue<AuthStatus>& auth);

extern const Provider<std::optional<ProfileIdentityScope>> profileIdentityScopeProvider;

}  // namespace tolvane
