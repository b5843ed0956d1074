/*
 * Carries out what the sidebar asks of threads and projects by handing each request to the branch
 * controller, the thread gateway or a project notifier, and narrowing the answer to what the
 * sidebar needs. The collaborators are read from the scope once at construction, while the message
 * list is looked up anew at each use. Naming a project from its conversation takes two calls in
 * order: waitForCurrentMessages() until the list has settled, then generateTitleForProject(),
 * which uses whatever the list holds at that moment.
 */
#include "features/sidebar/presentation/sidebar_branch_actions.h"

#include "features/sidebar/presentation/sidebar_model.h"
#include "features/sidebar/state/thread_branch_providers.h"

#include "features/chat/controller/conversation_message_mapping.h"
#include "features/chat/engine/llm_gateway_providers.h"
#include "features/chat/state/message_list_notifier.h"
#include "features/chat/state/message_list_providers.h"
#include "features/chat/support/title_generator.h"
#include "features/chat/projects/project_providers.h"

#include "core/async/one_shot.h"
#include "core/async/with_timeout.h"
#include "core/state/provider_container.h"

namespace tolvane {
namespace {

namespace llm = brivanta::facade::llm;

// A message list that keeps changing without settling is a fault upstream, not a reason to wait forever.
constexpr int kMaxMessageListChanges = 64;
// A list that never answers ends the wait with a time-out instead of holding the flow.
constexpr qint64 kMessageWaitMs = 30'000;

} // namespace

// Members initialise in the order the class declares them, so threads_ and projects_ are bound
// before titles_ is built from them. The generator's callback holds the model by reference, so the
// model has to outlive these actions.
SidebarBranchActions::SidebarBranchActions(ProviderContainer& scope, SidebarModel& model)
    : scope_(scope)
    , projects_(scope.read(projectListProvider))
    , current_(scope.read(currentProjectProvider))
    , threads_(*scope.read(threadGatewayProvider))
    , branches_(scope.read(threadBranchControllerProvider))
    , model_(model)
    , titles_(std::make_unique<TitleGenerator>(threads_, projects_,
          [&model](const QString& projectId) { model.reloadProjectTasks(projectId); }))
{
}

// The flag goes down first: a wait still suspended holds its own share of it and, on resuming,
// sees false before it touches any member.
SidebarBranchActions::~SidebarBranchActions()
{
    *alive_ = false;
    titles_->dispose();
}

MessageListNotifier& SidebarBranchActions::messages()
{
    return scope_.read(messageListProvider);
}

// The controller answers at once, so nothing is awaited here. Every result other than `selected`
// comes back as false, without its reason.
QCoro::Task<bool> SidebarBranchActions::selectThread(QString projectId, llm::Thread thread)
{
    co_return branches_.selectThread(projectId, thread) == ThreadSelectionResult::selected;
}

// The controller's answer is dropped: the caller learns that the attempt ended, not whether a
// renamed thread came back. An exception still reaches whoever awaits this.
QCoro::Task<void> SidebarBranchActions::renameThread(llm::Thread thread, QString title)
{
    QCoro::Task<std::optional<llm::Thread>> renaming = branches_.renameThread(std::move(thread), std::move(title));
    co_await renaming;
}

QCoro::Task<std::optional<ThreadLifecycleReconciliation>> SidebarBranchActions::mutateLifecycle(llm::Thread thread,
    llm::ThreadLifecycleAction action, QString replacementTitle)
{
    QCoro::Task<std::optional<ThreadLifecycleMutationResult>> mutating =
        branches_.mutateLifecycle(std::move(thread), action, std::move(replacementTitle));
    const std::optional<ThreadLifecycleMutationResult> result = co_await mutating;
    // No result from the controller stays none; otherwise only the reconciliation part is passed
    // on and the rest of the result is dropped.
    if (!result)
        co_return std::nullopt;
    co_return result->reconciliation;
}

// Takes the pending entry of an earlier change instead of a thread and an action, and answers in
// the same form as mutateLifecycle(), so callers can treat both alike.
QCoro::Task<std::optional<ThreadLifecycleReconciliation>> SidebarBranchActions::retryLifecycleReconciliation(
    ThreadLifecyclePendingReconciliation pending)
{
    QCoro::Task<std::optional<ThreadLifecycleMutationResult>> retrying =
        branches_.retryLifecycleReconciliation(std::move(pending));
    const std::optional<ThreadLifecycleMutationResult> result = co_await retrying;
    if (!result)
        co_return std::nullopt;
    co_return result->reconciliation;
}

QCoro::Task<std::vector<llm::Thread>> SidebarBranchActions::listProjectThreads(QString projectId,
    llm::ThreadLifecycleFilter filter)
{
    QCoro::Task<std::vector<llm::Thread>> listing = threads_.listProjectThreads(projectId.toStdString(), filter);
    std::vector<llm::Thread> listed = co_await listing;
    co_return listed;
}

// Goes straight to the gateway, past the branch controller, so nothing here moves the current
// thread away from a purged one.
QCoro::Task<llm::ThreadPurgeResult> SidebarBranchActions::purgeThread(std::int64_t expectedVersion,
    QString requestId, llm::ThreadPurgeScope scope, QString threadId)
{
    QCoro::Task<llm::ThreadPurgeResult> purging = threads_.purgeThread(expectedVersion, requestId.toStdString(), scope,
        threadId.toStdString());
    llm::ThreadPurgeResult result = co_await purging;
    co_return result;
}

void SidebarBranchActions::setCurrentProject(const ChatProject& project)
{
    current_.setProject(project);
}

QCoro::Task<void> SidebarBranchActions::updateProjectTitle(QString projectId, QString title)
{
    QCoro::Task<void> renaming = projects_.updateProjectTitle(projectId, title);
    co_await renaming;
}

QCoro::Task<llm::ProjectPurgeReport> SidebarBranchActions::deleteProject(QString projectId, QString requestId,
    llm::ProjectWorkspaceDisposition disposition)
{
    QCoro::Task<llm::ProjectPurgeReport> deleting = projects_.deleteProject(projectId, requestId, disposition);
    llm::ProjectPurgeReport report = co_await deleting;
    co_return report;
}

// Returns once the list is settled, rethrows the list's error if it ended in one, and returns
// quietly if the actions were destroyed meanwhile. With no current project the list does not count
// as settled, so that case waits too.
QCoro::Task<void> SidebarBranchActions::waitForCurrentMessages()
{
    // These actions go with their sidebar, and the message list with its scope, while this
    // waits: after every wait it stops once the actions went, and reads the list again.
    const std::shared_ptr<const bool> alive = alive_;
    // Settled: bound to the current project's thread and no longer loading.
    const auto settled = [this] {
        MessageListNotifier& list = messages();
        const ChatProject* current = current_.project();
        const std::optional<MessageListScope>& bound = list.boundScope();
        return current && bound && bound->projectId == current->id && !list.state().isLoading();
    };
    // An already settled list skips the loop. Each round has its own time limit, so the 30,000 ms
    // bound one silent gap between changes, not the whole wait; 64 changes end the loop even if
    // the list is still loading.
    for (int changes = 0; !settled() && changes < kMaxMessageListChanges; ++changes) {
        // A shot, not a signal awaiter: a list that changes twice in one turn would resume a signal
        // awaiter's queued call after its frame had gone.
        auto changed = std::make_shared<OneShot<Unit>>();
        const QMetaObject::Connection watch = QObject::connect(&messages(), &NotifierBase::changed, [changed] {
            // Several changes can arrive before the wait resumes; only the first completes the
            // shot, and settled() then judges the latest state.
            if (!changed->isDone()) {
                changed->complete(Unit{});
            }
        });
        QCoro::Task<void> next = withTimeout(changed, kMessageWaitMs);
        co_await next;
        // The next round connects afresh, so without this each round would leave another
        // connection on the list.
        QObject::disconnect(watch);
        // Has to come before settled() runs again, since that reads members through `this`.
        if (!*alive) {
            co_return;
        }
    }
    // A list that failed is no longer loading and so counts as settled; its error surfaces here.
    // The loop's change limit also leads here, and then returns normally unless there is an error.
    if (messages().state().hasError()) {
        std::rethrow_exception(messages().state().error());
    }
}

QCoro::Task<void> SidebarBranchActions::generateTitleForProject(ChatProject project)
{
    QCoro::Task<void> naming = titles_->generateTitleForProject(project, toConversationMessages(messages().messages()));
    co_await naming;
}

} // namespace tolvane
