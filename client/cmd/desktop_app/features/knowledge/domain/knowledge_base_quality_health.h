#pragma once

// The content findings over a knowledge base's files and the outcome of its last index audit.

#include "features/knowledge/domain/kb_file_enums.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tolvane {

struct KnowledgeBaseQualityHealth {
    qint64 duplicateFileCount = 0;
    qint64 duplicateGroupCount = 0;
    qint64 emptyContentFileCount = 0;
    qint64 lowConfidenceOcrFileCount = 0;
    qint64 orphanedIndexStateCount = 0;
    IndexOrphanAuditStatus indexOrphanAuditStatus = IndexOrphanAuditStatus::unspecified;
    qint64 expectedIndexDocumentCount = 0;
    qint64 actualIndexDocumentCount = 0;
    qint64 orphanedIndexDocumentDetectedCount = 0;
    qint64 orphanedIndexDocumentDeletedCount = 0;
    qint64 orphanedIndexDocumentRemainingCount = 0;
    // UTC; absent while the audit never ran.
    std::optional<QDateTime> indexOrphanAuditedAt;
    QString indexOrphanAuditError;

    bool operator==(const KnowledgeBaseQualityHealth&) const = default;
};

} // namespace tolvane
