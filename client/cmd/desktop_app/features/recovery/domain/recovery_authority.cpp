/*
 * Hashes the same four fields that operator< compares, so equal authorities get equal hashes under
 * the same seed.
 */
#include "features/recovery/domain/recovery_authority.h"

#include <QHashFunctions>

namespace tolvane {

std::size_t qHash(const RecoveryAuthority& authority, std::size_t seed) noexcept
{
    return qHashMulti(seed, authority.profile.profileId, authority.profile.profileGeneration,
                      authority.spaceId, authority.spaceRevision);
}

}  // namespace tolvane
