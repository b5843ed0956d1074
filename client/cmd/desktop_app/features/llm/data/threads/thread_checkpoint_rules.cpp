/*
 * Holds the decisions about checkpoints, clearing and purging that follow from the node agent's
 * replies: which actions to offer, which reasons to show and how an operation ended. The functions
 * depend only on their arguments. Unknown enum values never count as success: they fall to a
 * default branch or read as the unspecified value. allowsRestore() is the shared gate, used here
 * for blockers and by ThreadCheckpointRequests::restore() before sending.
 */
#include "features/llm/data/threads/thread_checkpoint_rules.h"

#include <QStringList>

namespace tolvane {

bool ThreadCheckpointRules::isActive(const llm::ThreadCheckpoint& checkpoint,
    const std::string& activeCheckpointId)
{
    // Without the empty test, a checkpoint that has no id would match an empty active id and count
    // as active.
    return !checkpoint.checkpoint_id().empty() && checkpoint.checkpoint_id() == activeCheckpointId;
}

bool ThreadCheckpointRules::offersRetry(const llm::ThreadCheckpoint& checkpoint)
{
    switch (checkpoint.status()) {
    case llm::THREAD_CHECKPOINT_STATUS_FAILED:
    case llm::THREAD_CHECKPOINT_STATUS_STALE:
    case llm::THREAD_CHECKPOINT_STATUS_CANCELLED:
        return true;
    default:
        return false;
    }
}

// The active checkpoint is left out even when completed.
bool ThreadCheckpointRules::offersRestorePreview(const llm::ThreadCheckpoint& checkpoint,
    const std::string& activeCheckpointId)
{
    return checkpoint.status() == llm::THREAD_CHECKPOINT_STATUS_COMPLETED
        && !isActive(checkpoint, activeCheckpointId);
}

// All three parts are needed: a successful reply may carry no checkpoint, or one whose status is
// not completed.
bool ThreadCheckpointRules::isCompleted(const llm::ThreadCheckpointResponse& response)
{
    return response.success() && response.has_checkpoint()
        && response.checkpoint().status() == llm::THREAD_CHECKPOINT_STATUS_COMPLETED;
}

bool ThreadCheckpointRules::allowsRestore(const llm::ThreadCheckpointRestorePreview& preview)
{
    return preview.eligibility() == llm::THREAD_CHECKPOINT_RESTORE_ELIGIBILITY_ELIGIBLE;
}

std::vector<llm::ThreadCheckpointRestoreBlocker> ThreadCheckpointRules::shownBlockers(
    const llm::ThreadCheckpointRestorePreview& preview)
{
    std::vector<llm::ThreadCheckpointRestoreBlocker> blockers;
    // An eligible preview shows no blockers, even if its list has entries.
    if (allowsRestore(preview))
        return blockers;
    for (const int blocker : preview.blockers()) {
        // An unknown reason reads as the unspecified one.
        blockers.push_back(llm::ThreadCheckpointRestoreBlocker_IsValid(blocker)
                ? static_cast<llm::ThreadCheckpointRestoreBlocker>(blocker)
                : llm::THREAD_CHECKPOINT_RESTORE_BLOCKER_UNSPECIFIED);
    }
    return blockers;
}

QString ThreadCheckpointRules::taskContextExcerpt(const llm::ThreadCheckpointSummary& summary)
{
    const QString text = QString::fromStdString(summary.task_context());
    QStringList lines = text.split(QLatin1Char('\n'));
    // Counts line breaks in the text, not wrapped lines. A final line break adds an empty line:
    // "a\n" counts as two. A text exactly at the limit stays whole.
    if (lines.size() > kTaskContextLines)
        lines = lines.mid(0, kTaskContextLines);
    return lines.join(QLatin1Char('\n'));
}

std::optional<llm::CheckpointFallbackReason> ThreadCheckpointRules::fallbackReason(
    const llm::ThreadCheckpointSummary& summary)
{
    // No value means that the summary is not a fallback; a fallback with an unknown reason still
    // returns the unspecified one, so callers can tell the two apart.
    if (summary.summary_source() != llm::CHECKPOINT_SUMMARY_SOURCE_FALLBACK)
        return std::nullopt;
    const int reason = summary.fallback_reason();
    return llm::CheckpointFallbackReason_IsValid(reason) ? static_cast<llm::CheckpointFallbackReason>(reason)
                                                         : llm::CHECKPOINT_FALLBACK_REASON_UNSPECIFIED;
}

// Only a completed clearing lets the caller empty its messages; any other status keeps them.
bool ThreadCheckpointRules::emptiesMessages(const llm::ClearThreadMessagesResult& result)
{
    return result.status() == llm::THREAD_CLEAR_STATUS_COMPLETED;
}

ThreadPurgeOutcome ThreadCheckpointRules::purgeOutcome(const llm::ThreadPurgeResult& result)
{
    switch (result.status()) {
    case llm::THREAD_PURGE_STATUS_COMPLETED:
        return ThreadPurgeOutcome::done;
    case llm::THREAD_PURGE_STATUS_BLOCKED:
        return ThreadPurgeOutcome::blocked;
    // Unspecified and unknown statuses count as partial, so an unclear result is never taken for a
    // finished purge.
    default:
        return ThreadPurgeOutcome::partial;
    }
}

} // namespace tolvane
