#pragma once

// One listing of files: the files in reply order, the counts that came with them, and the token
// of the next page (absent on the last).

#include "features/knowledge/domain/kb_file.h"
#include "features/knowledge/domain/knowledge_base_index_health.h"
#include "features/knowledge/domain/knowledge_base_quality_health.h"

#include <optional>
#include <vector>

namespace tolvane {

struct FileListStats {
    qint64 totalCount = 0;
    qint64 pendingCount = 0;
    qint64 processingCount = 0;
    qint64 completedCount = 0;
    qint64 failedCount = 0;
    qint64 repairRequiredCount = 0;
    qint64 cancelledCount = 0;
    // Without it the per-state task counts are unknown and no failed count is shown.
    bool taskStatusAvailable = false;
    KnowledgeBaseIndexHealth indexHealth;
    KnowledgeBaseQualityHealth qualityHealth;

    bool operator==(const FileListStats&) const = default;
};

struct FileListResult {
    std::vector<KBFile> files;
    FileListStats stats;
    std::optional<QString> nextPageToken;

    bool operator==(const FileListResult&) const = default;
};

} // namespace tolvane
