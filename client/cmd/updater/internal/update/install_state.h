/*
 * Declares the two records that let an install root survive a killed update. The state says which
 * release is active and which one a rollback returns to; the journal says which step a transaction
 * reached last. Recovery compares the two, and only the state decides what counts as installed.
 */
#pragma once

#include "internal/update/error.h"
#include "internal/update/json_text.h"
#include "internal/update/timestamp.h"

#include <string>

namespace updater {

inline constexpr const char* kStateFile = "state.json";
inline constexpr const char* kJournalFile = "journal.json";
inline constexpr const char* kLockFile = "update.lock";

// "state.json" of an install root.
struct State {
    int64_t schemaVersion = 1;
    std::string activeReleaseId;
    std::string previousReleaseId;
    std::string productVersion;
    std::string previousProductVersion;
    std::string rollbackPolicy;
    std::string previousRollbackPolicy;
    std::string activationMode;
    Timestamp updatedAt;

    // False for the default State that a missing file yields; replacing a target is refused until
    // this is true.
    bool initialized() const { return !activeReleaseId.empty(); }
};

Json toJson(const State& state);
// A missing file reads as an empty state.
Result<State> readState(const std::string& installRoot);
Status writeState(const std::string& installRoot, State state);

// Journal stages.
inline constexpr const char* kStageExtracting = "extracting";
// This stage and "activated" are the two that recovery treats as an interrupted activation.
inline constexpr const char* kStageDeactivating = "deactivating";
inline constexpr const char* kStageActivated = "activated";
inline constexpr const char* kStageCommitted = "committed";
inline constexpr const char* kStageRolledBack = "rolled_back";
inline constexpr const char* kStageFailed = "failed";

struct JournalEntry {
    std::string releaseId;
    std::string stage;
    // Empty when the step recorded no error code.
    std::string errorCode;
};

Status writeJournal(const std::string& installRoot, const std::string& releaseId, const std::string& stage,
                    const std::string& errorCode, const Timestamp& at);
// The last recorded step; none when the file is missing or unreadable.
std::optional<JournalEntry> readJournal(const std::string& installRoot);

} // namespace updater
