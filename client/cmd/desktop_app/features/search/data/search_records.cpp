/*
 * Hashes a LAN target over the three members its equality compares, so equal targets hash alike.
 */
#include "features/search/data/search_records.h"

#include <QHashFunctions>

namespace tolvane {

size_t qHash(const LanSearchTarget& target, size_t seed)
{
    return qHashMulti(seed, target.peerNodeId, target.knowledgeBaseId, target.executionIdentitySha256);
}

} // namespace tolvane
