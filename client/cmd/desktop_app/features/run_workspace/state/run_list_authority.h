#pragma once

// The identities under which the run workspace reads: the project catalogue of a profile's space,
// and the run list of one thread of it. A read that finishes under another identity than the one
// it started with is not published.

#include "features/chat/domain/chat_project.h"

#include "core/identity/scope/profile_identity_scope.h"
#include "core/state/async_value.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <tuple>
#include <vector>

namespace tolvane {

struct RunListAuthority {
    QString profileId;
    qint64 profileGeneration = 0;
    QString spaceId;
    QString projectId;
    QString threadId;

    bool operator==(const RunListAuthority&) const = default;
    bool operator<(const RunListAuthority& other) const
    {
        return std::tie(profileId, profileGeneration, spaceId, projectId, threadId)
            < std::tie(other.profileId, other.profileGeneration, other.spaceId, other.projectId, other.threadId);
    }
};

struct RunProjectCatalogAuthority {
    QString profileId;
    qint64 profileGeneration = 0;
    QString spaceId;

    bool operator==(const RunProjectCatalogAuthority&) const = default;
    bool operator<(const RunProjectCatalogAuthority& other) const
    {
        return std::tie(profileId, profileGeneration, spaceId)
            < std::tie(other.profileId, other.profileGeneration, other.spaceId);
    }
};

// One project of the catalogue with its active root user threads, in the node agent's order.
struct RunProjectCatalogEntry {
    QString projectId;
    QStringList threadIds;

    bool operator==(const RunProjectCatalogEntry&) const = default;
};

using RunProjectCatalog = std::vector<RunProjectCatalogEntry>;

// None without a profile or with a blank space.
std::optional<RunProjectCatalogAuthority> selectRunProjectCatalogAuthority(
    const std::optional<ProfileIdentityScope>& scope, const QString& spaceId);

// None unless the catalogue is settled and exactly one of its entries lists the project's thread:
// a thread that the profile's space does not hold is never asked for its runs.
std::optional<RunListAuthority> selectRunListAuthority(const AsyncValue<RunProjectCatalog>& catalog,
    const std::optional<ProfileIdentityScope>& scope, const std::optional<ChatProject>& project,
    const QString& spaceId);

} // namespace tolvane
