#pragma once

// A project's memories as the memory review and history read them, and the values of an import,
// a rebuild and the concept graph. Made by ProjectMemoryService from the node agent's records,
// which are refused whole when they contradict the memory rules.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace tolvane {

enum class ProjectMemoryTrust { candidate, userAsserted, verified };
enum class ProjectMemoryStatus { active, revoked };
enum class ProjectMemoryRevocationReason { none, userRequest, corrected };
enum class ProjectMemoryOrigin { userMessage, assistantOutput, toolOutput, externalResource, unknown };

struct ProjectMemory {
    QString id;
    QString text;
    QString targetText;
    QString evidenceText;
    ProjectMemoryTrust trust = ProjectMemoryTrust::candidate;
    ProjectMemoryOrigin origin = ProjectMemoryOrigin::unknown;
    ProjectMemoryStatus status = ProjectMemoryStatus::active;
    ProjectMemoryRevocationReason revocationReason = ProjectMemoryRevocationReason::none;
    std::int64_t updatedAt = 0;
    std::int64_t expiresAt = 0;   // seconds since the epoch; 0 never expires
    QString supersedesItemId;
    QString supersededByItemId;

    // From the second of `expiresAt` on.
    bool isExpired(std::int64_t nowSeconds) const { return expiresAt > 0 && nowSeconds >= expiresAt; }
};

struct ProjectMemoryCursor {
    std::int64_t updatedAt = 0;
    QString itemId;
    QByteArray querySha256;
};

struct ProjectMemoryPage {
    std::vector<ProjectMemory> items;
    bool hasMore = false;
    std::optional<ProjectMemoryCursor> nextCursor;
};

struct ProjectMemoryImportPlan {
    QString planSha256;
    QString bundleSha256;
    std::int32_t entryCount = 0;
    std::int32_t newEntryCount = 0;
    std::int32_t duplicateEntryCount = 0;
    std::int32_t candidateTtlDays = 0;
};

// What the user confirmed: the file's bytes are sent again with the plan's digest.
struct ProjectMemoryImportPreview {
    QByteArray bundleBytes;
    ProjectMemoryImportPlan plan;
};

struct ProjectMemoryIndexRebuildReport {
    std::int64_t scannedItems = 0;
    std::int64_t repairedNormalizedItems = 0;
};

struct ProjectConceptNode {
    QString nodeId;
    QString type;
    QString label;
    QString sourceUri;
};

struct ProjectConceptEdge {
    QString sourceId;
    QString targetId;
    QString type;
    QString label;
    QString evidence;
    QString sourceUri;
};

struct ProjectConceptGraph {
    std::vector<ProjectConceptNode> nodes;
    std::vector<ProjectConceptEdge> edges;

    bool hasActivity() const { return !nodes.empty() || !edges.empty(); }
};

} // namespace tolvane
