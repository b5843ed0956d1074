#pragma once

// The sidebar's mutations over the project state and thread gateway of the running app, until
// the branch controller takes their place. One lifecycle change at a time (another one meanwhile
// answers nothing); a change reloads the project's tasks; the current thread, once archived or
// deleted, gives way to the project's next active task.
//
//   ProjectListThreadBranchActions actions(container, model);
//   co_await actions.mutateLifecycle(thread, llm::THREAD_LIFECYCLE_ACTION_PIN, title);

#include "features/sidebar/presentation/thread_branch_actions.h"

#include <memory>

namespace tolvane {

class CurrentProjectNotifier;
class MessageListNotifier;
class ProjectListNotifier;
class ProviderContainer;
class SidebarModel;
class ThreadGateway;
class TitleGenerator;

class ProjectListThreadBranchActions : public ThreadBranchActions {
public:
    ProjectListThreadBranchActions(ProviderContainer& scope, SidebarModel& model);
    ~ProjectListThreadBranchActions() override;

    QCoro::Task<bool> selectThread(QString projectId, brivanta::facade::llm::Thread thread) override;
    QCoro::Task<void> renameThread(brivanta::facade::llm::Thread thread, QString title) override;
    QCoro::Task<std::optional<LifecycleOutcome>> mutateLifecycle(brivanta::facade::llm::Thread thread,
        brivanta::facade::llm::ThreadLifecycleAction action, QString replacementTitle) override;
    QCoro::Task<std::optional<LifecycleOutcome>> retryLifecycleReconciliation(PendingLifecycleReconciliation pending) override;
    QCoro::Task<std::vector<brivanta::facade::llm::Thread>> listProjectThreads(QString projectId,
        brivanta::facade::llm::ThreadLifecycleFilter filter) override;
    QCoro::Task<brivanta::facade::llm::ThreadPurgeResult> purgeThread(std::int64_t expectedVersion, QString requestId,
        brivanta::facade::llm::ThreadPurgeScope scope, QString threadId) override;
    void setCurrentProject(const ChatProject& project) override;
    QCoro::Task<void> updateProjectTitle(QString projectId, QString title) override;
    QCoro::Task<brivanta::facade::llm::ProjectPurgeReport> deleteProject(QString projectId, QString requestId,
        brivanta::facade::llm::ProjectWorkspaceDisposition disposition) override;
    QCoro::Task<void> waitForCurrentMessages() override;
    QCoro::Task<void> generateTitleForProject(ChatProject project) override;

private:
    void replaceCurrentThreadIfGone(const brivanta::facade::llm::Thread& thread);
    // Read when a title is generated, not before: the rest needs no conversation.
    MessageListNotifier& messages();

    ProviderContainer& scope_;
    ProjectListNotifier& projects_;
    CurrentProjectNotifier& current_;
    ThreadGateway& threads_;
    SidebarModel& model_;
    std::unique_ptr<TitleGenerator> titles_;
    bool busy_ = false;
};

} // namespace tolvane
