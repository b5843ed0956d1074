/*
 * Carries out the sidebar's thread and project actions against the gateway and the project state.
 * Changes to a thread wait for the gateway and then have the model reload that project's tasks, so
 * rows follow the stored state and are not edited here. Selecting a thread only changes the
 * current project's thread id. Failures of the gateway reach the awaiting caller as exceptions.
 * The container and the model are held by reference and must outlive this object.
 */
#include "features/sidebar/presentation/project_list_thread_branch_actions.h"

#include "features/sidebar/presentation/project_thread_tree.h"
#include "features/sidebar/presentation/sidebar_model.h"

#include "features/chat/controller/conversation_message_mapping.h"
#include "features/chat/engine/llm_gateway_providers.h"
#include "features/chat/state/message_list_notifier.h"
#include "features/chat/state/message_list_providers.h"
#include "features/chat/support/title_generator.h"
#include "features/projects/project_providers.h"

#include "core/async/with_timeout.h"
#include "core/state/provider_container.h"

#include <QCoroSignal>
#include <QUuid>

namespace tolvane {
namespace {

namespace llm = brivanta::facade::llm;

// A message list that keeps changing without settling is a fault upstream, not a reason to wait forever.
constexpr int kMaxMessageListChanges = 64;
// A list that never answers ends the wait with a time-out instead of holding the flow.
constexpr qint64 kMessageWaitMs = 30'000;

QString freshRequestId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace

ProjectListThreadBranchActions::ProjectListThreadBranchActions(ProviderContainer& scope, SidebarModel& model)
    : scope_(scope)
    , projects_(scope.read(projectListProvider))
    , current_(scope.read(currentProjectProvider))
    , threads_(*scope.read(threadGatewayProvider))
    , model_(model)
    , titles_(std::make_unique<TitleGenerator>(threads_, projects_,
          [&model](const QString& projectId) { model.reloadProjectTasks(projectId); }))
{
}

ProjectListThreadBranchActions::~ProjectListThreadBranchActions()
{
    titles_->dispose();
}

MessageListNotifier& ProjectListThreadBranchActions::messages()
{
    // Read anew on each call, because the provider may hold another list by then.
    return scope_.read(messageListProvider);
}

QCoro::Task<bool> ProjectListThreadBranchActions::selectThread(QString projectId, llm::Thread thread)
{
    // Refuses a thread of another project or one that is no longer active, so a row that is out of
    // date can't make such a thread current.
    if (QString::fromStdString(thread.project_id()) != projectId
        || thread.lifecycle_state() != llm::THREAD_LIFECYCLE_STATE_ACTIVE) {
        co_return false;
    }
    const ChatProject* project = projects_.findProject(projectId);
    if (!project)
        co_return false;
    current_.setProject(project->copyWith({.threadId = QString::fromStdString(thread.thread_id())}));
    co_return true;
}

QCoro::Task<void> ProjectListThreadBranchActions::renameThread(llm::Thread thread, QString title)
{
    const QString trimmed = title.trimmed();
    // A blank title ends here, with no request and no reload.
    if (trimmed.isEmpty()) {
        co_return;
    }
    QCoro::Task<llm::Thread> renaming = threads_.renameThread(thread.version(), thread.thread_id(), trimmed);
    co_await renaming;
    model_.reloadProjectTasks(QString::fromStdString(thread.project_id()));
}

QCoro::Task<std::optional<LifecycleOutcome>> ProjectListThreadBranchActions::mutateLifecycle(llm::Thread thread,
    llm::ThreadLifecycleAction action, QString)
{
    // One lifecycle change at a time: a second call during the wait returns none, without a
    // request or an error.
    if (busy_ || thread.thread_id().empty()) {
        co_return std::nullopt;
    }
    busy_ = true;
    try {
        QCoro::Task<llm::Thread> mutating = threads_.mutateThreadLifecycle(action, thread.version(),
            freshRequestId().toStdString(), thread.thread_id());
        const llm::Thread changed = co_await mutating;
        // Cleared before the current project and the model are told, so that a listener which
        // reacts at once can start the next change.
        busy_ = false;
        // Runs before the reload, so the replacement is picked from the list as it was loaded
        // before. That list can still hold the changed thread, which is why it is skipped by id.
        replaceCurrentThreadIfGone(changed);
        model_.reloadProjectTasks(QString::fromStdString(thread.project_id()));
        co_return LifecycleOutcome::reconciled;
    } catch (...) {
        // Without this a single failure would block every later lifecycle change. The exception
        // still goes on to the caller.
        busy_ = false;
        throw;
    }
}

// Acts only when the changed thread is the current one and is no longer active. With visible
// threads A and B and A current, archiving A selects B; with A alone, or with no list loaded yet,
// the thread id becomes empty.
void ProjectListThreadBranchActions::replaceCurrentThreadIfGone(const llm::Thread& thread)
{
    const ChatProject* current = current_.project();
    if (!current || current->threadId != QString::fromStdString(thread.thread_id())
        || thread.lifecycle_state() == llm::THREAD_LIFECYCLE_STATE_ACTIVE) {
        return;
    }
    QString next;
    const AsyncValue<ThreadList> listed = model_.projectTasks(current->id);
    if (const ThreadList* tasks = listed.valueOrNull()) {
        for (const llm::Thread& candidate : ProjectThreadTree::visibleThreads(*current, *tasks)) {
            if (candidate.thread_id() != thread.thread_id()) {
                next = QString::fromStdString(candidate.thread_id());
                break;
            }
        }
    }
    current_.setProject(current->copyWith({.threadId = next}));
}

QCoro::Task<std::optional<LifecycleOutcome>> ProjectListThreadBranchActions::retryLifecycleReconciliation(
    PendingLifecycleReconciliation)
{
    // Nothing is ever pending here.
    co_return std::nullopt;
}

QCoro::Task<std::vector<llm::Thread>> ProjectListThreadBranchActions::listProjectThreads(QString projectId,
    llm::ThreadLifecycleFilter filter)
{
    QCoro::Task<std::vector<llm::Thread>> listing = threads_.listProjectThreads(projectId.toStdString(), filter);
    std::vector<llm::Thread> listed = co_await listing;
    co_return listed;
}

// Takes its request id from the caller, as deleteProject does, whereas mutateLifecycle makes a
// fresh one for each call.
QCoro::Task<llm::ThreadPurgeResult> ProjectListThreadBranchActions::purgeThread(std::int64_t expectedVersion,
    QString requestId, llm::ThreadPurgeScope scope, QString threadId)
{
    QCoro::Task<llm::ThreadPurgeResult> purging = threads_.purgeThread(expectedVersion, requestId.toStdString(), scope,
        threadId.toStdString());
    llm::ThreadPurgeResult result = co_await purging;
    co_return result;
}

void ProjectListThreadBranchActions::setCurrentProject(const ChatProject& project)
{
    current_.setProject(project);
}

QCoro::Task<void> ProjectListThreadBranchActions::updateProjectTitle(QString projectId, QString title)
{
    QCoro::Task<void> renaming = projects_.updateProjectTitle(projectId, title);
    co_await renaming;
}

QCoro::Task<llm::ProjectPurgeReport> ProjectListThreadBranchActions::deleteProject(QString projectId, QString requestId,
    llm::ProjectWorkspaceDisposition disposition)
{
    QCoro::Task<llm::ProjectPurgeReport> deleting = projects_.deleteProject(projectId, requestId, disposition);
    llm::ProjectPurgeReport report = co_await deleting;
    co_return report;
}

QCoro::Task<void> ProjectListThreadBranchActions::waitForCurrentMessages()
{
    // Settled: bound to the current project's thread and no longer loading.
    MessageListNotifier& list = messages();
    // The current project is read at every check, so if it changes during the wait, the list has
    // to be bound to the new one.
    const auto settled = [this, &list] {
        const ChatProject* current = current_.project();
        const std::optional<MessageListScope>& bound = list.boundScope();
        return current && bound && bound->projectId == current->id && !list.state().isLoading();
    };
    // The condition is tested before the first wait, so a settled list returns without waiting.
    // After 64 changes the loop ends even if the list is not settled.
    for (int changes = 0; !settled() && changes < kMaxMessageListChanges; ++changes) {
        // The limit applies to one change and starts again with the next: 64 waits of up to 30 s
        // each could take 32 minutes in all.
        QCoro::Task<std::tuple<>> next = withTimeout(qCoro(&list, &NotifierBase::changed), kMessageWaitMs);
        co_await next;
    }
    // A load that ended in an error also counts as settled, so the error is thrown here for the
    // caller to see.
    if (list.state().hasError()) {
        std::rethrow_exception(list.state().error());
    }
}

QCoro::Task<void> ProjectListThreadBranchActions::generateTitleForProject(ChatProject project)
{
    // The messages are converted from the list that is current at this call, so a caller that
    // needs them loaded awaits waitForCurrentMessages() first.
    QCoro::Task<void> naming = titles_->generateTitleForProject(project, toConversationMessages(messages().messages()));
    co_await naming;
}

} // namespace tolvane
