/*
 * Runs each thread change as a coroutine: refuse if busy or the input is unusable, mark busy,
 * await the gateway, then update the project notifiers and thread views. Selection is the
 * synchronous step that the fork and the replacement follow-up both end in. Request ids are taken
 * from a memo before a call and forgotten after success, so a failed attempt leaves its id for the
 * next one. Since the controller can be destroyed while a call is out, a guarded pointer is
 * checked after an await before members are touched again.
 */
#include "features/sidebar/state/thread_branch_controller.h"

#include "features/sidebar/domain/thread_sidebar_order.h"

#include "features/sidebar/domain/nul_joined_key.h"
#include "features/sidebar/domain/project_on_thread.h"
#include "features/sidebar/state/thread_lifecycle_pending_reconciliations_notifier.h"
#include "features/chat/projects/thread_views_revision.h"

#include "features/chat/projects/current_project_notifier.h"
#include "features/chat/projects/project_list_notifier.h"

#include "core/async/clock.h"
#include "core/log/tagged_logger.h"

#include <QCoroSignal>
#include <QPointer>

#include <algorithm>
#include <stdexcept>

namespace tolvane {

namespace {

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("ThreadBranch"));
    return log;
}

bool isClosed(const llm::Thread& thread)
{
    return thread.lifecycle_state() == llm::THREAD_LIFECYCLE_STATE_ARCHIVED
        || thread.lifecycle_state() == llm::THREAD_LIFECYCLE_STATE_DELETED;
}

bool movesOffCurrentThread(llm::ThreadLifecycleAction action)
{
    return action == llm::THREAD_LIFECYCLE_ACTION_ARCHIVE || action == llm::THREAD_LIFECYCLE_ACTION_DELETE;
}

// The mutated thread is excluded by id because the listing may still contain it.
bool isReplacementFor(const llm::Thread& candidate, const llm::Thread& mutated)
{
    return candidate.thread_id() != mutated.thread_id() && candidate.project_id() == mutated.project_id()
        && isSidebarTask(candidate);
}

} // namespace

// Busy for the whole of one change, cleared on every way out (a failure included). A controller
// disposed with its scope while a call was out is left alone.
class ThreadBranchController::BusyScope {
public:
    explicit BusyScope(ThreadBranchController& owner) : owner_(&owner) { owner_->setBusy(true); }
    ~BusyScope()
    {
        if (owner_)
            owner_->setBusy(false);
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    QPointer<ThreadBranchController> owner_;
};

ThreadBranchController::ThreadBranchController(ThreadGateway& threads, ProjectListNotifier& projects,
    CurrentProjectNotifier& current, ThreadLifecyclePendingReconciliationsNotifier& pending,
    ThreadViewsRevisionNotifier& views)
    : Notifier<bool>(false), threads_(threads), projects_(projects), current_(current), pending_(pending),
      views_(views)
{
}

// Does not look at the busy flag, because the fork and the replacement step call it while their
// own change holds it. Nothing is written until all checks pass, so a refusal leaves the project
// list and the current project as they were.
ThreadSelectionResult ThreadBranchController::selectThread(const QString& projectId, const llm::Thread& thread)
{
    if (projectId.isEmpty() || thread.thread_id().empty())
        return ThreadSelectionResult::invalidIdentity;
    // The thread must name the same project as the caller does; a thread of project B passed with
    // project A is refused before the project list is searched.
    if (QString::fromStdString(thread.project_id()) != projectId || isClosed(thread))
        return ThreadSelectionResult::invalidIdentity;
    const ChatProject* project = projects_.findProject(projectId);
    if (!project)
        return ThreadSelectionResult::projectUnavailable;
    const ChatProject opened = projectOnThread(*project, thread, clock().nowUtc().toLocalTime());
    projects_.upsertProject(opened);
    current_.setProject(opened);
    return ThreadSelectionResult::selected;
}

QCoro::Task<std::optional<ChatProject>> ThreadBranchController::createRootThread(ChatProject project, QString title)
{
    if (busy() || project.id.isEmpty())
        co_return std::nullopt;
    // Trimmed before the key is built, so " Plan " and "Plan" in one project share a request id.
    title = title.trimmed();
    const QString key = nulJoinedKey(project.id, title);
    const std::string requestId = rootThreadIds_.idFor(key);
    // Taken before the first suspension; otherwise a second call could pass the busy check while
    // this one waits.
    BusyScope busyScope(*this);
    const QPointer<ThreadBranchController> alive(this);
    auto settled = currentProjectSettled();
    // The creation is not sent while the current project is still loading.
    co_await settled;
    if (!alive)
        co_return std::nullopt;
    auto creation = threads_.createUserThread(project.id.toStdString(), requestId, title);
    const llm::Thread created = co_await creation;
    if (!alive)
        co_return std::nullopt;
    // Reached only when the call returned. If it throws, the id stays in the memo and the same
    // project and title send it again; after success, the same title gets a fresh id and so a
    // second thread.
    rootThreadIds_.forget(key);
    invalidateThreadViews(project.id);
    const ChatProject opened = projectOnThread(project, created, clock().nowUtc().toLocalTime());
    projects_.upsertProject(opened);
    current_.setProject(opened);
    co_return opened;
}

QCoro::Task<std::optional<ChatProject>> ThreadBranchController::forkCurrentThreadAtMessage(QString messageId)
{
    if (busy())
        co_return std::nullopt;
    messageId = messageId.trimmed();
    const ChatProject* current = current_.project();
    if (!current || current->threadId.isEmpty() || messageId.isEmpty())
        co_return std::nullopt;
    // Copied because the user may switch project or thread during the await, and the check after
    // it compares against the values from before.
    const QString projectId = current->id;
    const QString sourceThreadId = current->threadId;
    const QString key = nulJoinedKey(sourceThreadId, messageId);
    const std::string requestId = forkIds_.idFor(key);
    BusyScope busyScope(*this);
    const QPointer<ThreadBranchController> alive(this);
    auto forking = threads_.forkThread(requestId, sourceThreadId.toStdString(), messageId.toStdString(), current->title);
    const llm::Thread fork = co_await forking;
    if (!alive)
        co_return std::nullopt;
    forkIds_.forget(key);
    // The fork exists either way; it is opened only for a user still on the thread it came from.
    const ChatProject* now = current_.project();
    if (!now || now->id != projectId || now->threadId != sourceThreadId)
        co_return std::nullopt;
    selectThread(projectId, fork);
    // Read again because a successful selection has just replaced the current project.
    now = current_.project();
    co_return now ? std::optional<ChatProject>(*now) : std::nullopt;
}

QCoro::Task<std::optional<llm::Thread>> ThreadBranchController::renameThread(llm::Thread thread, QString title)
{
    title = title.trimmed();
    // The version is sent along with the title, so a thread without a positive one is refused
    // before any call.
    if (busy() || title.isEmpty() || thread.version() <= 0)
        co_return std::nullopt;
    BusyScope busyScope(*this);
    const QPointer<ThreadBranchController> alive(this);
    auto renaming = threads_.renameThread(thread.version(), thread.thread_id(), title);
    const llm::Thread renamed = co_await renaming;
    if (!alive)
        co_return std::nullopt;
    invalidateThreadViews(QString::fromStdString(thread.project_id()));
    co_return renamed;
}

// Works in two phases: commit the mutation, then move the conversation if needed. Say archiving t1
// commits as sequence 1 and the move throws: the result is pending, and both the committed entry
// and a pending entry stay with sequence 1. The retry finds the committed entry, skips the gateway
// call, repeats the move and then erases both.
QCoro::Task<std::optional<ThreadLifecycleMutationResult>> ThreadBranchController::mutateLifecycle(llm::Thread thread,
    llm::ThreadLifecycleAction action, QString replacementTitle)
{
    if (busy() || thread.thread_id().empty() || thread.version() <= 0
        || action == llm::THREAD_LIFECYCLE_ACTION_UNSPECIFIED)
        co_return std::nullopt;
    BusyScope busyScope(*this);
    const QPointer<ThreadBranchController> alive(this);
    const QString key = threadLifecycleKey(thread.thread_id(), action);

    // An earlier attempt that reached the node agent is not sent again; only its follow-up runs.
    auto committed = committed_.find(key);
    if (committed == committed_.end()) {
        const std::string requestId = lifecycleIds_.idFor(key);
        auto mutation = threads_.mutateThreadLifecycle(action, thread.version(), requestId, thread.thread_id());
        // An exception here reaches the caller with nothing recorded as committed; the request id
        // is kept, so another attempt repeats the same request.
        llm::Thread applied = co_await mutation;
        if (!alive)
            co_return std::nullopt;
        lifecycleIds_.forget(key);
        committed = committed_.insert_or_assign(key, CommittedLifecycleMutation{std::move(applied), ++mutationSequence_})
                        .first;
    }
    // Copied out before the next suspension. On a retry it is the number of the first commit,
    // which keeps the replacement's request id the same across attempts.
    const std::uint64_t sequence = committed->second.sequence;
    invalidateThreadViews(QString::fromStdString(thread.project_id()));

    bool followedUp = true;
    // Other actions leave the conversation where it is and count as reconciled at once.
    if (movesOffCurrentThread(action)) {
        // The mutation is already applied at this point, so a failed move must not look like a
        // failed mutation. It is caught and turned into a pending result.
        try {
            auto replacement = selectReplacementIfCurrent(thread, sequence, replacementTitle);
            co_await replacement;
        } catch (...) {
            if (!alive)
                co_return std::nullopt;
            followedUp = false;
            logger().w(QStringLiteral("thread lifecycle change applied, but the conversation could not move to "
                                      "another thread; kept for a retry"),
                {.error = LogError(std::current_exception())});
        }
    }
    // Needed on the path without an exception too, as the replacement step returns normally when
    // the controller has gone.
    if (!alive)
        co_return std::nullopt;
    if (!followedUp) {
        // The committed entry is deliberately left in place here, because it is what stops the
        // retry from sending the mutation again.
        pending_.put({thread, action, replacementTitle, sequence});
        co_return ThreadLifecycleMutationResult{ThreadLifecycleReconciliation::pending};
    }
    // Without this, archiving the same thread again after a restore would find the old entry and
    // send nothing.
    committed_.erase(key);
    // Relies on this key being equal to the identity() under which the entry was put; otherwise
    // the entry would remain.
    pending_.remove(key);
    co_return ThreadLifecycleMutationResult{ThreadLifecycleReconciliation::reconciled};
}

QCoro::Task<std::optional<ThreadLifecycleMutationResult>> ThreadBranchController::retryLifecycleReconciliation(
    ThreadLifecyclePendingReconciliation reconciliation)
{
    const auto& pending = pending_.state();
    const auto stored = pending.find(reconciliation.identity());
    // The sequence tells two commits of the same thread and action apart: a caller still holding
    // sequence 3 gets nothing once the stored entry has sequence 5.
    if (stored == pending.end() || stored->second.sequence != reconciliation.sequence)
        co_return std::nullopt;
    auto retry = mutateLifecycle(reconciliation.thread, reconciliation.action, reconciliation.replacementTitle);
    co_return co_await retry;
}

// Returns without effect when the conversation shows some other thread, which the caller counts as
// done. Failures leave as exceptions, and the caller turns them into a pending entry.
QCoro::Task<void> ThreadBranchController::selectReplacementIfCurrent(llm::Thread mutated, std::uint64_t sequence,
    QString title)
{
    const QString projectId = QString::fromStdString(mutated.project_id());
    const ChatProject* current = current_.project();
    if (!current || current->id != projectId || current->threadId != QString::fromStdString(mutated.thread_id()))
        co_return;

    const QPointer<ThreadBranchController> alive(this);
    auto listing = threads_.listUserThreads(mutated.project_id());
    const std::vector<llm::Thread> listed = co_await listing;
    if (!alive)
        co_return;
    // The sequence makes the key unique to one commit. Retries of that commit reuse the request
    // id, while a later commit on the same thread gets its own.
    const QString key = nulJoinedKey(QString::fromStdString(mutated.thread_id()), QString::number(sequence));
    llm::Thread replacement;
    // Takes the first match in the order of the listing; a new thread is created only if there is
    // none.
    const auto found = std::find_if(listed.begin(), listed.end(),
        [&mutated](const llm::Thread& candidate) { return isReplacementFor(candidate, mutated); });
    if (found != listed.end()) {
        replacement = *found;
    } else {
        auto creation = threads_.createUserThread(mutated.project_id(), replacementIds_.idFor(key), title);
        replacement = co_await creation;
        if (!alive)
            co_return;
    }
    invalidateThreadViews(projectId);
    const ThreadSelectionResult result = selectThread(projectId, replacement);
    // Thrown before the id is forgotten, so a retry that has to create a thread repeats the same
    // request.
    if (result != ThreadSelectionResult::selected)
        throw std::runtime_error(
            ("replacement Thread selection failed: " + threadSelectionResultName(result)).toStdString());
    replacementIds_.forget(key);
}

// Loops because a change signal does not mean that loading has ended. The guard is tested first on
// each pass, so a controller destroyed during the wait never reads its notifier reference again.
QCoro::Task<void> ThreadBranchController::currentProjectSettled()
{
    const QPointer<ThreadBranchController> alive(this);
    while (alive && current_.state().isLoading()) {
        auto changed = qCoro(&current_, &NotifierBase::changed);
        co_await changed;
    }
}

void ThreadBranchController::invalidateThreadViews(const QString& projectId)
{
    views_.invalidate(projectId);
}

} // namespace tolvane
