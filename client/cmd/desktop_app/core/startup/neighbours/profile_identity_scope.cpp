/*
 * Reduces the sign-in status to the profile scope: a function without state decides whether a
 * status counts, and the provider applies it to the watched status.
 */
#include "core/startup/neighbours/profile_identity_scope.h"

#include "core/router/route_sources.h"
#include "core/state/ref.h"

namespace tolvane {

std::optional<ProfileIdentityScope> profileIdentityScopeOf(const AsyncValue<AuthStatus>& auth)
{
    // Loading and error are refused first, whether or not a value is present, and value() is read
    // only once hasValue() is known to hold.
    if (auth.isLoading() || auth.hasError() || !auth.hasValue()) {
        return std::nullopt;
    }
    const AuthStatus& status = auth.value();
    const QString profileId = status.profileId.trimmed();
    if (!status.isLoggedIn || !status.profileRuntimeReady || profileId.isEmpty() || status.profileGeneration <= 0) {
        return std::nullopt;
    }
    return ProfileIdentityScope{profileId, status.profileGeneration};
}

const Provider<std::optional<ProfileIdentityScope>> profileIdentityScopeProvider{
    "profileIdentityScopeProvider",
    [](Ref& ref) { return ref.watch(authStatusProvider, &profileIdentityScopeOf); },
    {&authStatusProvider}};

}  // namespace tolvane
