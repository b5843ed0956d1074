/*
 * Turns both the direct answer to a sync request and the events of the progress stream into the
 * same state, so that the notifier can treat them alike.
 */
#include "features/skills/state/repo_sync_state.h"

namespace tolvane {

namespace llm = brivanta::facade::llm;

RepoSyncStatus RepoSyncState::statusOf(llm::SyncStatus status)
{
    switch (status) {
    case llm::SYNC_STATUS_CLONING:
        return RepoSyncStatus::cloning;
    case llm::SYNC_STATUS_PULLING:
        return RepoSyncStatus::pulling;
    case llm::SYNC_STATUS_DONE:
        return RepoSyncStatus::done;
    case llm::SYNC_STATUS_FAILED:
        return RepoSyncStatus::failed;
    // This also takes numbers the enum does not name, as a newer agent might send. They read as
    // not running, so a followed stream is stopped on them.
    default:
        return RepoSyncStatus::idle;
    }
}

RepoSyncState RepoSyncState::of(const llm::SyncSkillRepoResponse& response)
{
    return RepoSyncState{statusOf(response.status()), QString::fromStdString(response.message()), response.skill_count()};
}

RepoSyncState RepoSyncState::of(const llm::SyncStatusEvent& event)
{
    return RepoSyncState{statusOf(event.status()), QString::fromStdString(event.message()), event.skill_count()};
}

} // namespace tolvane
