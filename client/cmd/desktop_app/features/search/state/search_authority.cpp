/*
 * Derives the current search authority from the signed-in profile and the state of its space, and
 * yields none until both are settled and agree. It watches both sources, so dependents follow each
 * change.
 */
#include "features/search/state/search_authority.h"

#include "core/identity/profile_space_provider.h"
#include "core/state/ref.h"

namespace tolvane {

const Provider<std::optional<SearchAuthority>> searchAuthorityProvider{
    "searchAuthorityProvider",
    [](Ref& ref) -> std::optional<SearchAuthority> {
        const std::optional<ProfileIdentityScope> scope = ref.watch(profileIdentityScopeProvider);
        if (!scope)
            return std::nullopt;
        return ref.watch(profileSpaceProvider(*scope),
            [current = *scope](const ProfileSpaceState& space) -> std::optional<SearchAuthority> {
                // A space being loaded, switched or failed is not settled.
                if (space.loading || space.switching || space.error || !space.snapshot
                    || !(space.snapshot->scope == current))
                    return std::nullopt;
                // Both values come from one snapshot. Revision 4 becoming 5 in the same space
                // already makes an unequal authority.
                return SearchAuthority{current, space.snapshot->revision, space.snapshot->spaceId};
            });
    },
    {&profileIdentityScopeProvider, &profileSpaceProvider}};

} // namespace tolvane
