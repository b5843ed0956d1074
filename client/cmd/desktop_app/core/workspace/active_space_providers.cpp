#include "core/workspace/active_space_providers.h"

#include "core/identity/profile_space_provider.h"
#include "core/identity/scope/profile_identity_scope.h"
#include "core/state/ref.h"

namespace tolvane {

const Provider<QString> activeSpaceIdProvider{
    "activeSpaceIdProvider",
    [](Ref& ref) -> QString {
        const std::optional<ProfileIdentityScope> scope = ref.watch(profileIdentityScopeProvider);
        if (!scope) {
            return {};
        }
        return ref.watch(profileSpaceProvider(*scope), [](const ProfileSpaceState& state) {
            return state.snapshot ? state.snapshot->spaceId : QString();
        });
    },
    {&profileIdentityScopeProvider, &profileSpaceProvider}};

const Provider<qint64> activeSpaceRevisionProvider{
    "activeSpaceRevisionProvider",
    [](Ref& ref) -> qint64 {
        const std::optional<ProfileIdentityScope> scope = ref.watch(profileIdentityScopeProvider);
        if (!scope) {
            return 0;
        }
        return ref.watch(profileSpaceProvider(*scope), [current = *scope](const ProfileSpaceState& state) {
            return state.snapshot && state.snapshot->scope == current ? state.snapshot->revision : qint64(0);
        });
    },
    {&profileIdentityScopeProvider, &profileSpaceProvider}};

} // namespace tolvane
