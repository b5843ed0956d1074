/*
 * Builds the authority that a route listing is read under, joining the run list's identity with a
 * run id and space revision, and hashes it for use as a key.
 */
#include "features/run_workspace/routes/domain/execution_route_authority.h"

namespace tolvane {

size_t qHash(const ExecutionRouteAuthority& authority, size_t seed)
{
    // Covers the same seven fields as the equality, so equal authorities hash alike.
    return qHashMulti(seed, authority.identityScope.profileId, authority.identityScope.profileGeneration,
                      authority.spaceId, authority.spaceRevision, authority.projectId, authority.threadId,
                      authority.runId);
}

std::optional<ExecutionRouteAuthority> selectExecutionRouteAuthority(
    const std::optional<ExecutionRouteRunListAuthority>& runList, const QString& runId, qint64 spaceRevision)
{
    // An id with outer spaces is refused, not trimmed.
    if (!runList || runId.isEmpty() || runId != runId.trimmed() || spaceRevision <= 0) {
        return std::nullopt;
    }
    return ExecutionRouteAuthority{{runList->profileId, runList->profileGeneration}, runList->spaceId,
                                   spaceRevision, runList->projectId, runList->threadId, runId};
}

}  // namespace tolvane
