#pragma once

// The signed-in profile the app may act for; absent for a signed-out user or a profile that is
// not ready:
//
//   std::optional<ProfileIdentityScope> scope = container.read(profileIdentityScopeProvider);
//   if (scope) request.set_expected_profile_generation(quint64(scope->profileGeneration));
//
// Every per-profile state holder is keyed by it, so a new user, profile or generation replaces
// them all at once. While the sign-in status is fetched again there is no scope.

#include "core/state/provider.h"

#include <QString>

#include <optional>

namespace tolvane {

struct AuthStatus;
template <typename T>
class AsyncValue;

struct ProfileIdentityScope {
    // Exactly as the sign-in status gives it (not trimmed), never blank.
    QString profileId;
    // Above 0; sent as expectedProfileGeneration and carried back by every payload's authority.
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
