#pragma once

// How the app reads checkpoints, restore previews and the reports of clearing and purge: which
// actions a checkpoint offers, when a compaction counts as done, what a preview allows, and how a
// clearing or purge report is told.

#include "brivanta/facade/llm/threads.pb.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace tolvane {

namespace llm = brivanta::facade::llm;

enum class ThreadPurgeOutcome { done, blocked, partial };

class ThreadCheckpointRules {
public:
    static constexpr int kTaskContextLines = 3;

    static bool isActive(const llm::ThreadCheckpoint& checkpoint, const std::string& activeCheckpointId);
    // Failed, stale and cancelled checkpoints may be made anew.
    static bool offersRetry(const llm::ThreadCheckpoint& checkpoint);
    // A completed checkpoint that is not the thread's active one may be previewed for a restore.
    static bool offersRestorePreview(const llm::ThreadCheckpoint& checkpoint,
        const std::string& activeCheckpointId);
    // A compaction or retry counts only with a completed checkpoint in a successful reply.
    static bool isCompleted(const llm::ThreadCheckpointResponse& response);

    static bool allowsRestore(const llm::ThreadCheckpointRestorePreview& preview);
    // The reasons listed for a preview that does not allow the restore; none for one that does.
    static std::vector<llm::ThreadCheckpointRestoreBlocker> shownBlockers(
        const llm::ThreadCheckpointRestorePreview& preview);

    // The summary's task context as shown with a checkpoint: its first three lines.
    static QString taskContextExcerpt(const llm::ThreadCheckpointSummary& summary);
    // Why a fallback summary was made; nothing for a summary the model wrote.
    static std::optional<llm::CheckpointFallbackReason> fallbackReason(const llm::ThreadCheckpointSummary& summary);

    // The app empties its own message list only after a completed clearing.
    static bool emptiesMessages(const llm::ClearThreadMessagesResult& result);
    static ThreadPurgeOutcome purgeOutcome(const llm::ThreadPurgeResult& result);
};

} // namespace tolvane
