#pragma once

// The community skill repository sync. sync() forces one and follows its progress stream until a
// final status; a finished sync reloads the skill list. checkStatus() asks once without forcing.
// Neither throws: a failed call or stream ends in `failed` with the public message, a failed
// check changes nothing. The progress outlives the picker that started it.
//
//   RepoSyncNotifier& repo = container.read(skillRepoSyncProvider);
//   launchGuarded(repo.sync());
//   if (repo.state().status == RepoSyncStatus::failed) showRetry(repo.state().message);

#include "features/skills/state/repo_sync_state.h"

#include "core/grpc/stream_call.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <map>
#include <memory>

namespace tolvane {

class SkillGrpcService;

// The node agent's two repository calls; the default goes through SkillGrpcService::instance().
struct RepoSyncSource {
    using Watch = StreamCallPtr<brivanta::facade::llm::WatchSyncStatusRequest, brivanta::facade::llm::SyncStatusEvent>;

    std::function<QCoro::Task<brivanta::facade::llm::SyncSkillRepoResponse>(bool force)> sync;
    // Without a connection: no handle and an end without events.
    std::function<Watch(StreamHandlers<brivanta::facade::llm::SyncStatusEvent> handlers)> watch;

    static RepoSyncSource over(const SkillGrpcService& service);
};

class RepoSyncNotifier : public Notifier<RepoSyncState> {
    Q_OBJECT
public:
    // `reloadSkills` starts a reload of the skill list without waiting for it.
    RepoSyncNotifier(RepoSyncSource source, std::function<void()> reloadSkills);

    QCoro::Task<void> sync();
    QCoro::Task<void> checkStatus();

private:
    void follow();
    void stop(int watchId);
    void fail(const QString& message);

    RepoSyncSource source_;
    std::function<void()> reloadSkills_;
    // Each sync follows its own stream; a second sync does not end the first one's.
    std::map<int, RepoSyncSource::Watch> watches_;
    int nextWatchId_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

extern const Provider<RepoSyncSource> repoSyncSourceProvider;
extern const NotifierProvider<RepoSyncNotifier> skillRepoSyncProvider;

} // namespace tolvane
