#pragma once

// The one place that changes which thread the conversation shows or what a thread is: selection,
// a new root task, a fork, a rename and the lifecycle mutations. One change runs at a time (the
// state is the busy flag); a call made meanwhile is dropped and answers nothing.
//
//   ThreadBranchController& branches = ref.read(threadBranchControllerProvider);
//   branches.selectThread(projectId, thread);                                 // synchronous
//   auto mutation = branches.mutateLifecycle(thread, llm::THREAD_LIFECYCLE_ACTION_ARCHIVE, title);
//   std::optional<ThreadLifecycleMutationResult> result = co_await mutation;
//
// Every node-agent write carries a request id kept per logical operation until it succeeds, so a
// retry never makes a second thread or applies a mutation twice. A lifecycle mutation the node
// agent applied is remembered as committed until its follow-up (moving the conversation off an
// archived or deleted current thread) is done; when that fails, a pending reconciliation is
// published for the banner to retry, and the retry sends no second mutation. All of it lives in
// memory for the life of the process.

#include "features/sidebar/domain/thread_branch_results.h"
#include "features/sidebar/domain/thread_lifecycle_pending_reconciliation.h"

#include "features/chat/domain/chat_project.h"
#include "features/chat/operations/thread_gateway.h"
#include "features/llm/data/common/request_id_memo.h"

#include "core/state/notifier.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>

namespace tolvane {

class CurrentProjectNotifier;
class ProjectListNotifier;
class ThreadLifecyclePendingReconciliationsNotifier;
class ThreadViewsRevisionNotifier;

class ThreadBranchController : public Notifier<bool> {
public:
    ThreadBranchController(ThreadGateway& threads, ProjectListNotifier& projects, CurrentProjectNotifier& current,
        ThreadLifecyclePendingReconciliationsNotifier& pending, ThreadViewsRevisionNotifier& views);

    bool busy() const { return state(); }

    // Opens `thread` of a listed project; archived, deleted or foreign threads are refused.
    ThreadSelectionResult selectThread(const QString& projectId, const llm::Thread& thread);

    // A new root user thread in `project`, made current; the updated project entry.
    QCoro::Task<std::optional<ChatProject>> createRootThread(ChatProject project, QString title);
    // A fork of the current thread through `messageId`, selected only if the user is still on the
    // thread it was forked from; the current project then.
    QCoro::Task<std::optional<ChatProject>> forkCurrentThreadAtMessage(QString messageId);
    // Blank titles and threads without a version are ignored without a call.
    QCoro::Task<std::optional<llm::Thread>> renameThread(llm::Thread thread, QString title);
    // Archiving or deleting the current thread moves the conversation to another active root task
    // of its project, or to a new one titled `replacementTitle`.
    QCoro::Task<std::optional<ThreadLifecycleMutationResult>> mutateLifecycle(llm::Thread thread,
        llm::ThreadLifecycleAction action, QString replacementTitle);
    // Finishes a pending follow-up; nothing when the entry was replaced by a later commit.
    QCoro::Task<std::optional<ThreadLifecycleMutationResult>> retryLifecycleReconciliation(
        ThreadLifecyclePendingReconciliation reconciliation);

private:
    class BusyScope;

    struct CommittedLifecycleMutation {
        llm::Thread thread;   // as the node agent returned it
        std::uint64_t sequence = 0;
    };

    QCoro::Task<void> selectReplacementIfCurrent(llm::Thread mutated, std::uint64_t sequence, QString title);
    QCoro::Task<void> currentProjectSettled();
    void invalidateThreadViews(const QString& projectId);
    void setBusy(bool busy) { setState(busy); }

    ThreadGateway& threads_;
    ProjectListNotifier& projects_;
    CurrentProjectNotifier& current_;
    ThreadLifecyclePendingReconciliationsNotifier& pending_;
    ThreadViewsRevisionNotifier& views_;

    RequestIdMemo<QString> forkIds_;
    RequestIdMemo<QString> lifecycleIds_;
    RequestIdMemo<QString> rootThreadIds_;
    RequestIdMemo<QString> replacementIds_;
    std::map<QString, CommittedLifecycleMutation> committed_;
    std::uint64_t mutationSequence_ = 0;
};

} // namespace tolvane
