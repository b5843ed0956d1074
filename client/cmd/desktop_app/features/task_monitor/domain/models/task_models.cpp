/*
 * Implements the copying, detail access and comparison of a task record. The detail is an optional
 * variant, so the accessors have to deal with both a missing detail and one of another kind.
 */
#include "features/task_monitor/domain/models/task_models.h"

namespace tolvane {

TaskSnapshotInfo TaskSnapshotInfo::copyWith(std::optional<CategoryDetail> newDetail) const
{
    TaskSnapshotInfo copy = *this;
    // An absent argument keeps the old detail, so this method cannot clear it.
    if (newDetail)
        copy.detail = std::move(newDetail);
    return copy;
}

const KnowledgeBaseDetail* TaskSnapshotInfo::knowledgeBaseDetail() const
{
    // Null without a detail or with one of another kind; otherwise the pointer leads into this
    // record and is valid only as long as its detail is.
    return detail ? std::get_if<KnowledgeBaseDetail>(&*detail) : nullptr;
}

const LanTransferDetail* TaskSnapshotInfo::lanDetail() const
{
    return detail ? std::get_if<LanTransferDetail>(&*detail) : nullptr;
}

bool TaskSnapshotInfo::operator==(const TaskSnapshotInfo& other) const
{
    // `detail` compares with its own operator, so a changed knowledge base name alone leaves two
    // records equal.
    return id == other.id && parentId == other.parentId && status == other.status && category == other.category
        && errorType == other.errorType && documentFailureReason == other.documentFailureReason
        && progress == other.progress && displayName == other.displayName && message == other.message
        && errorMessage == other.errorMessage && successCount == other.successCount
        && failureCount == other.failureCount && totalCount == other.totalCount && retryCount == other.retryCount
        && startedAt == other.startedAt && finishedAt == other.finishedAt && nextRetryAt == other.nextRetryAt
        && childIds == other.childIds && dependencyIds == other.dependencyIds
        && childIdsTruncated == other.childIdsTruncated && spaceId == other.spaceId && detail == other.detail;
}

} // namespace tolvane
