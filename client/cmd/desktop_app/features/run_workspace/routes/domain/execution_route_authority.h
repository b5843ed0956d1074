#pragma once

// Whose routes are read, and under which space revision: the identity of one route listing and
// the key of its controller. Built only by selectExecutionRouteAuthority, so the run id is
// canonical and the space revision positive.
//
//   std::optional<ExecutionRouteAuthority> authority =
//       selectExecutionRouteAuthority(runList, runId, spaceRevision);

#include "core/identity/scope/profile_identity_scope.h"

#include <QHash>
#include <QString>

#include <optional>
#include <tuple>

namespace tolvane {

struct ExecutionRouteAuthority {
    ProfileIdentityScope identityScope;
    QString spaceId;
    qint64 spaceRevision = 0;
    QString projectId;
    QString threadId;
    QString runId;

    bool operator==(const ExecutionRouteAuthority&) const = default;
    // The controller family is keyed by the authority.
    bool operator<(const ExecutionRouteAuthority& other) const
    {
        const auto key = [](const ExecutionRouteAuthority& a) {
            return std::tie(a.identityScope.profileId, a.identityScope.profileGeneration, a.spaceId,
                            a.spaceRevision, a.projectId, a.threadId, a.runId);
        };
        return key(*this) < key(other);
    }
};

size_t qHash(const ExecutionRouteAuthority& authority, size_t seed = 0);

// What the run list is read under (the run workspace's run-list authority).
struct ExecutionRouteRunListAuthority {
    QString profileId;
    qint64 profileGeneration = 0;
    QString spaceId;
    QString projectId;
    QString threadId;

    bool operator==(const ExecutionRouteRunListAuthority&) const = default;
};

// An authority only with a run list, a run id that is non-empty and its own trimmed form, and a
// space revision above 0.
std::optional<ExecutionRouteAuthority> selectExecutionRouteAuthority(
    const std::optional<ExecutionRouteRunListAuthority>& runList, const QString& runId, qint64 spaceRevision);

}  // namespace tolvane
