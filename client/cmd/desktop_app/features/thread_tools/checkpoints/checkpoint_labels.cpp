/*
 * Turns checkpoint enumerations into display text and decides which statuses allow a retry.
 * Status, trigger and blocker labels choose a word and let keyed() build the translation key,
 * while the fallback summary passes a full sentence along with its key. The permission profile is
 * the exception: its text is an id or a name and does not go through translation.
 */
#include "features/thread_tools/checkpoints/checkpoint_labels.h"

#include "core/i18n/tr.h"

namespace tolvane {

namespace {

// Joins the parts as they are, so the prefix must bring its own closing dot: "status." and
// "running" give "llm.checkpoint.status.running".
QString keyed(const char* prefix, const char* word)
{
    return tolvane::tr(QStringLiteral("llm.checkpoint.") + QLatin1String(prefix) + QLatin1String(word));
}

} // namespace

// The default branch takes the unspecified value and also numbers that have no case here, so a
// status added to the protocol shows as unspecified until it gets a case and a translation.
QString checkpointStatusLabel(llm::ThreadCheckpointStatus status)
{
    switch (status) {
    case llm::THREAD_CHECKPOINT_STATUS_RUNNING: return keyed("status.", "running");
    case llm::THREAD_CHECKPOINT_STATUS_COMPLETED: return keyed("status.", "completed");
    case llm::THREAD_CHECKPOINT_STATUS_FAILED: return keyed("status.", "failed");
    case llm::THREAD_CHECKPOINT_STATUS_STALE: return keyed("status.", "stale");
    case llm::THREAD_CHECKPOINT_STATUS_CANCELLED: return keyed("status.", "cancelled");
    default: return keyed("status.", "unspecified");
    }
}

QString checkpointTriggerLabel(llm::ThreadCheckpointTrigger trigger)
{
    switch (trigger) {
    case llm::THREAD_CHECKPOINT_TRIGGER_AUTO: return keyed("trigger.", "auto");
    case llm::THREAD_CHECKPOINT_TRIGGER_MANUAL: return keyed("trigger.", "manual");
    case llm::THREAD_CHECKPOINT_TRIGGER_RECOVERY: return keyed("trigger.", "recovery");
    default: return keyed("trigger.", "unspecified");
    }
}

// The key words are shorter than the enumerator names, for instance "history_changed" for
// HISTORY_REVISION_CHANGED, so a key cannot be derived from the enumerator. A new blocker needs
// its own case.
QString checkpointBlockerLabel(llm::ThreadCheckpointRestoreBlocker blocker)
{
    switch (blocker) {
    case llm::THREAD_CHECKPOINT_RESTORE_BLOCKER_THREAD_INACTIVE: return keyed("blocker.", "thread_inactive");
    case llm::THREAD_CHECKPOINT_RESTORE_BLOCKER_ACTIVE_RUN: return keyed("blocker.", "active_run");
    case llm::THREAD_CHECKPOINT_RESTORE_BLOCKER_CHECKPOINT_NOT_COMPLETED: return keyed("blocker.", "not_completed");
    case llm::THREAD_CHECKPOINT_RESTORE_BLOCKER_HISTORY_REVISION_CHANGED: return keyed("blocker.", "history_changed");
    case llm::THREAD_CHECKPOINT_RESTORE_BLOCKER_SOURCE_OUT_OF_RANGE: return keyed("blocker.", "out_of_range");
    case llm::THREAD_CHECKPOINT_RESTORE_BLOCKER_SOURCE_HASH_MISMATCH: return keyed("blocker.", "hash_mismatch");
    case llm::THREAD_CHECKPOINT_RESTORE_BLOCKER_ALREADY_ACTIVE: return keyed("blocker.", "already_active");
    default: return keyed("blocker.", "unspecified");
    }
}

// Meant for summaries whose source is the fallback; the card checks that before calling. The
// default branch still says that a fallback was used, but gives no reason.
QString fallbackSummaryLabel(llm::CheckpointFallbackReason reason)
{
    switch (reason) {
    case llm::CHECKPOINT_FALLBACK_REASON_UNAVAILABLE:
        return tolvane::tr(QStringLiteral("llm.checkpoint.fallback.unavailable"),
            QStringLiteral("已使用应急摘要：摘要服务不可用。请核对关键约束。"));
    case llm::CHECKPOINT_FALLBACK_REASON_MODEL_FAILED:
        return tolvane::tr(QStringLiteral("llm.checkpoint.fallback.model_failed"),
            QStringLiteral("已使用应急摘要：模型摘要失败。请核对关键约束。"));
    case llm::CHECKPOINT_FALLBACK_REASON_INVALID_OUTPUT:
        return tolvane::tr(QStringLiteral("llm.checkpoint.fallback.invalid_output"),
            QStringLiteral("已使用应急摘要：模型摘要格式无效。请核对关键约束。"));
    default:
        return tolvane::tr(QStringLiteral("llm.checkpoint.fallback.unknown"),
            QStringLiteral("已使用应急摘要。请核对关键约束。"));
    }
}

// The profile is a oneof, so one branch at most has a value; with neither set, the default
// applies. For a number it does not know, protobuf's name function returns an empty string, and
// that is what the label becomes.
QString permissionProfileLabel(const llm::AgentPermissionProfileRef& profile)
{
    switch (profile.profile_case()) {
    case llm::AgentPermissionProfileRef::kConfiguredProfileId:
        return QString::fromStdString(profile.configured_profile_id());
    case llm::AgentPermissionProfileRef::kBuiltIn:
        return QString::fromStdString(llm::AgentBuiltInPermissionProfile_Name(profile.built_in()));
    default:
        return QStringLiteral("unspecified");
    }
}

// CheckpointCard picks its retry button by this test. Running, completed and unspecified statuses
// give false, so the card's branch for completed checkpoints never competes with it.
bool isRetryableCheckpoint(llm::ThreadCheckpointStatus status)
{
    return status == llm::THREAD_CHECKPOINT_STATUS_FAILED || status == llm::THREAD_CHECKPOINT_STATUS_STALE
        || status == llm::THREAD_CHECKPOINT_STATUS_CANCELLED;
}

} // namespace tolvane
