#pragma once

// One task as the node agent last reported it, its category detail, and one converted event.
//
//   const TaskSnapshotInfo& task = map.value(id);
//   if (task.isActive()) ...
//   if (const auto* lan = task.lanDetail()) speed += lan->speedBytesPerSecond;

#include "features/task_monitor/domain/models/task_enums.h"

#include "features/knowledge/data/ingest/ingest_batch_progress.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace tolvane {

struct KnowledgeBaseDetail {
    int chunkCount = 0;
    int embeddedCount = 0;
    int totalChunkCount = 0;
    std::optional<QString> knowledgeBaseName;
    // The name is not part of the value: a renamed knowledge base is no new progress.
    bool operator==(const KnowledgeBaseDetail& other) const
    {
        return chunkCount == other.chunkCount && embeddedCount == other.embeddedCount
            && totalChunkCount == other.totalChunkCount;
    }
};

struct FileProcessingDetail {
    int currentPage = 0;
    int totalPages = 0;
    std::optional<QString> processorName;
    bool operator==(const FileProcessingDetail&) const = default;
};

struct LanTransferDetail {
    qint64 speedBytesPerSecond = 0;
    std::optional<QString> peerId;
    std::optional<QString> peerName;
    std::optional<QString> currentFileName;
    std::optional<QString> currentFilePath;
    std::optional<QString> completedOutputPath;
    int transferredFiles = 0;
    int totalFiles = 0;
    bool operator==(const LanTransferDetail&) const = default;
};

struct VisualIndexDetail {
    QString fileRecordId;
    QString knowledgeBaseId;
    QString batchId;
    bool operator==(const VisualIndexDetail&) const = default;
};

using CategoryDetail = std::variant<KnowledgeBaseDetail, FileProcessingDetail, LanTransferDetail, VisualIndexDetail>;

struct TaskSnapshotInfo {
    QString id;
    std::optional<QString> parentId;
    MonitorTaskStatus status = MonitorTaskStatus::pending;
    TaskCategory category = TaskCategory::unspecified;
    TaskErrorType errorType = TaskErrorType::none;
    DocumentFailureReason documentFailureReason = DocumentFailureReason::unspecified;
    QString displayName;
    double progress = 0;  // percent, as sent (may exceed 100)
    QString message;
    QString errorMessage;
    int successCount = 0;
    int failureCount = 0;
    int totalCount = 0;
    int retryCount = 0;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> startedAt;
    std::optional<QDateTime> finishedAt;
    std::optional<QDateTime> nextRetryAt;
    QStringList childIds;
    bool childIdsTruncated = false;
    QStringList dependencyIds;
    QString spaceId;
    std::optional<CategoryDetail> detail;

    bool isActive() const { return isActiveTaskStatus(status); }
    bool isTerminal() const { return isTerminalTaskStatus(status); }
    // A copy with `newDetail` in place of the detail, or the same detail when none is given.
    TaskSnapshotInfo copyWith(std::optional<CategoryDetail> newDetail) const;

    const KnowledgeBaseDetail* knowledgeBaseDetail() const;
    const LanTransferDetail* lanDetail() const;

    // Every field but `createdAt`.
    bool operator==(const TaskSnapshotInfo& other) const;
};

struct TaskEventInfo {
    TaskEventType eventType = TaskEventType::unspecified;
    std::optional<TaskSnapshotInfo> task;
    std::optional<CategoryDetail> detail;
};

} // namespace tolvane
