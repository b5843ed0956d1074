#pragma once

// Progress of the community skill repository sync as the node agent reports it.

#include "brivanta/facade/llm/skills.pb.h"

#include <QString>

namespace tolvane {

enum class RepoSyncStatus { idle, cloning, pulling, done, failed };

struct RepoSyncState {
    RepoSyncStatus status = RepoSyncStatus::idle;
    // The node agent's message (a failed sync's reason), or our public failure message.
    QString message;
    int skillCount = 0;

    bool isRunning() const { return status == RepoSyncStatus::cloning || status == RepoSyncStatus::pulling; }

    // Statuses other than cloning, pulling, done and failed read as idle.
    static RepoSyncStatus statusOf(brivanta::facade::llm::SyncStatus status);
    static RepoSyncState of(const brivanta::facade::llm::SyncSkillRepoResponse& response);
    static RepoSyncState of(const brivanta::facade::llm::SyncStatusEvent& event);

    bool operator==(const RepoSyncState&) const = default;
};

} // namespace tolvane
