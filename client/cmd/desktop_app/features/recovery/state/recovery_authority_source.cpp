/*
 * Combines the profile scope, the space id and the space revision into one authority, giving up at
 * the first part that is missing.
 */
#include "features/recovery/state/recovery_authority_source.h"

#include "core/workspace/active_space_providers.h"

namespace tolvane {

std::optional<RecoveryAuthority> readRecoveryAuthority(Ref& ref)
{
    const std::optional<ProfileIdentityScope> scope = ref.watch(profileIdentityScopeProvider);
    if (!scope) {
        return std::nullopt;
    }
    // Both values are watched before either is tested, so a revision change is noticed even while
    // the id is empty.
    const QString spaceId = ref.watch(activeSpaceIdProvider);
    const qint64 spaceRevision = ref.watch(activeSpaceRevisionProvider);
    if (spaceId.isEmpty() || spaceRevision <= 0) {
        return std::nullopt;
    }
    return RecoveryAuthority{*scope, spaceId, spaceRevision};
}

}  // namespace tolvane
