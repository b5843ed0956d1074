#pragma once

// The translated words of a checkpoint's status, trigger, restore blockers, fallback summary and
// the permission profile a restore keeps. Values without a word of their own get "unspecified"
// (or "unknown" for the fallback reason).

#include "brivanta/facade/llm/threads.pb.h"

#include <QString>

namespace tolvane {

namespace llm = brivanta::facade::llm;

QString checkpointStatusLabel(llm::ThreadCheckpointStatus status);
QString checkpointTriggerLabel(llm::ThreadCheckpointTrigger trigger);
QString checkpointBlockerLabel(llm::ThreadCheckpointRestoreBlocker blocker);
QString fallbackSummaryLabel(llm::CheckpointFallbackReason reason);
// The configured profile's id, the built-in profile's enumeration name, else "unspecified".
QString permissionProfileLabel(const llm::AgentPermissionProfileRef& profile);

// Failed, stale and cancelled checkpoints can be retried.
bool isRetryableCheckpoint(llm::ThreadCheckpointStatus status);

} // namespace tolvane
