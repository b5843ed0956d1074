#include "core/identity/scope/profile_identity_scope.h"

#include "core/router/route_sources.h"
#include "core/state/ref.h"

namespace tolvane {

std::optional<ProfileIdentityScope> profileIdentityScopeOf(const AsyncValue<AuthStatus>& auth)
{
    // A status being fetched again gives no scope even with the older one still at hand: the
    // next one may name another profile or generation.
    if (auth.isLoading() || auth.hasError() || !auth.hasValue()) {
        return std::nullopt;
    }
    const AuthStatus& status = auth.value();
    if (!status.isLoggedIn || status.profileRuntimeState != ProfileRuntimeState::ready
        || status.activeProfileId.trimmed().isEmpty() || status.profileGeneration == 0) {
        return std::nullopt;
    }
    // The id is kept as given: one with surrounding blanks never passes a payload's authority
    // check, so such a profile is refused rather than silently matched.
    return ProfileIdentityScope{status.activeProfileId, static_cast<qint64>(status.profileGeneration)};
}

const Provider<std::optional<ProfileIdentityScope>> profileIdentityScopeProvider{
    "profileIdentityScopeProvider",
    [](Ref& ref) { return ref.watch(authStatusProvider, &profileIdentityScopeOf); },
    {&authStatusProvider}};

}  // namespace tolvane
