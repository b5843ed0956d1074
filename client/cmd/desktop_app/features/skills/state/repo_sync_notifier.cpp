/*
 * Starts a skill repository sync, shows its progress and reloads the skill list when it is done.
 * The first answer decides the path: a running sync is followed through a stream, a finished one
 * leads straight to the reload. Each stream is registered in watches_ under its own id, and
 * removing that id is what silences its handlers. A status check only shows the answer; it opens
 * no stream and reloads nothing.
 */
#include "features/skills/state/repo_sync_notifier.h"

#include "features/skills/state/available_skills_notifier.h"

#include "features/llm/data/skills/skill_grpc_service.h"

#include "core/async/guarded_launch.h"
#include "core/log/tagged_logger.h"
#include "core/services/public_error_message.h"
#include "core/state/ref.h"

#include <QMetaObject>

namespace tolvane {
namespace {

namespace llm = brivanta::facade::llm;

const TaggedLogger repoSyncLogger(QStringLiteral("SkillRepoSync"));

} // namespace

RepoSyncSource RepoSyncSource::over(const SkillGrpcService& service)
{
    const SkillGrpcService* skills = &service;
    return RepoSyncSource{
        .sync =
            [skills](bool force) {
                llm::SyncSkillRepoRequest request;
                request.set_force(force);
                return skills->syncSkillRepo(std::move(request));
            },
        .watch =
            [skills](StreamHandlers<llm::SyncStatusEvent> handlers) {
                return skills->watchSyncStatus(llm::WatchSyncStatusRequest(), std::move(handlers));
            },
    };
}

RepoSyncNotifier::RepoSyncNotifier(RepoSyncSource source, std::function<void()> reloadSkills)
    : source_(std::move(source)), reloadSkills_(std::move(reloadSkills))
{
}

QCoro::Task<void> RepoSyncNotifier::sync()
{
    const std::weak_ptr<bool> alive = alive_;
    try {
        QCoro::Task<llm::SyncSkillRepoResponse> syncing = source_.sync(true);
        const llm::SyncSkillRepoResponse answer = co_await syncing;
        if (alive.expired())
            co_return;
        setState(RepoSyncState::of(answer));
        // The first answer may already be final. Then no stream is opened, so a finished sync must
        // trigger the reload here; a failed or idle answer needs no more than the state just set.
        if (state().isRunning()) {
            follow();
        } else if (state().status == RepoSyncStatus::done) {
            reloadSkills_();
        }
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        // Checked here too, because fail() writes the state.
        if (alive.expired())
            co_return;
        repoSyncLogger.w(QStringLiteral("Starting the skill repository sync failed"), {.error = error});
        fail(publicErrorMessage(error));
    }
}

QCoro::Task<void> RepoSyncNotifier::checkStatus()
{
    const std::weak_ptr<bool> alive = alive_;
    try {
        QCoro::Task<llm::SyncSkillRepoResponse> asking = source_.sync(false);
        const llm::SyncSkillRepoResponse answer = co_await asking;
        if (!alive.expired())
            setState(RepoSyncState::of(answer));
    } catch (...) {
        // A status check is a courtesy: the banner keeps what it shows.
        repoSyncLogger.i(QStringLiteral("Checking the skill repository sync failed; the shown progress stays"));
    }
}

void RepoSyncNotifier::follow()
{
    const int id = nextWatchId_++;
    StreamHandlers<llm::SyncStatusEvent> handlers;
    handlers.onMessage = [this, id](const llm::SyncStatusEvent& event) {
        // A missing id means the stream was stopped, so whatever it still delivers must not touch
        // the state.
        if (!watches_.contains(id))
            return;
        setState(RepoSyncState::of(event));
        // Any status other than cloning or pulling ends the following, including idle, which
        // unknown statuses read as.
        if (state().isRunning())
            return;
        if (state().status == RepoSyncStatus::done)
            reloadSkills_();
        stop(id);
    };
    handlers.onFinished = [this, id](const CallStatus& end) {
        // After a final event stop() has removed the id. The stream's own end, even one reported
        // as cancelled, then cannot replace `done` with `failed`.
        if (!watches_.contains(id))
            return;
        // An early end without an error keeps the last state it delivered.
        if (!end.ok()) {
            repoSyncLogger.w(QStringLiteral("Following the skill repository sync failed with gRPC status %1")
                         .arg(int(end.status.error_code())));
            fail(publicErrorMessage(end.status));
        }
        stop(id);
    };
    // Registered first: without a connection the end may be reported before watch() returns.
    watches_[id] = nullptr;
    RepoSyncSource::Watch watch = source_.watch(std::move(handlers));
    // If the end was reported inside watch(), stop() has already removed the entry. Storing the
    // handle then would leave a dead entry behind; instead it is released when this method
    // returns.
    if (watches_.contains(id))
        watches_[id] = std::move(watch);
}

void RepoSyncNotifier::stop(int watchId)
{
    const auto found = watches_.find(watchId);
    if (found == watches_.end())
        return;
    // Cancelled a turn later: this may run inside the stream's own handler.
    std::shared_ptr<RepoSyncSource::Watch> ending = std::make_shared<RepoSyncSource::Watch>(std::move(found->second));
    // The entry goes at once although the handle lives on for a turn, so events that arrive before
    // the queued reset fail the handlers' lookup.
    watches_.erase(found);
    // If the notifier is destroyed first, Qt drops the queued call and the handle is released
    // along with the lambda that holds it.
    QMetaObject::invokeMethod(this, [ending] { ending->reset(); }, Qt::QueuedConnection);
}

void RepoSyncNotifier::fail(const QString& message)
{
    // Replaces the whole state, so the skill count of an earlier answer falls back to 0.
    setState(RepoSyncState{RepoSyncStatus::failed, message, 0});
}

const Provider<RepoSyncSource> repoSyncSourceProvider{
    "repoSyncSourceProvider", [](Ref&) { return RepoSyncSource::over(SkillGrpcService::instance()); }};

const NotifierProvider<RepoSyncNotifier> skillRepoSyncProvider{"skillRepoSyncProvider",
    [](Ref& ref) {
        // The reload callback keeps this reference, so the skills notifier must outlive the sync
        // notifier built here.
        AvailableSkillsNotifier& skills = ref.read(availableSkillsProvider);
        return std::make_unique<RepoSyncNotifier>(
            ref.read(repoSyncSourceProvider), [&skills] { launchGuarded(skills.load()); });
    },
    {&repoSyncSourceProvider, &availableSkillsProvider}};

} // namespace tolvane
