#pragma once

// The sidebar's mutations in the running app: selection, rename and lifecycle go through the
// thread branch controller (one change at a time; the current thread, once archived or deleted,
// gives way to another active task), listings and purges through the thread gateway, project
// changes through the project list.
//
//   SidebarBranchActions actions(container, model);
//   co_await actions.mutateLifecycle(thread, llm::THREAD_LIFECYCLE_ACTION_PIN, title);

#include "features/sidebar/presentation/thread_branch_actions.h"

#include <memory>

namespace tolvane {

class CurrentProjectNotifier;
class MessageListNotifier;
class ProjectListNotifier;
class ProviderContainer;
class SidebarModel;
class ThreadBranchController;
class ThreadGateway;
class TitleGenerator;

class SidebarBranchActions : public ThreadBranchActions {
public:
    SidebarBranchActions(ProviderContainer& scope, SidebarModel& model);
    ~SidebarBranchActions() override;

    QCoro::Task<bool> selectThread(QString projectId, brivanta::facade::llm::Thread thread) override;
    QCoro::Task<void> renameThread(brivanta::facade::llm::Thread thread, QString title) override;
    QCoro::Task<std::optional<ThreadLifecycleReconciliation>> mutateLifecycle(brivanta::facade::llm::Thread thread,
        brivanta::facade::llm::ThreadLifecycleAction action, QString replacementTitle) override;
    QCoro::Task<std::optional<ThreadLifecycleReconciliation>> retryLifecycleReconciliation(ThreadLifecyclePendingReconciliation pending) override;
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
    // Read when a title is generated, not before: the rest needs no conversation.
    MessageListNotifier& messages();

    ProviderContainer& scope_;
    ProjectListNotifier& projects_;
    CurrentProjectNotifier& current_;
    ThreadGateway& threads_;
    ThreadBranchController& branches_;
    SidebarModel& model_;
    std::unique_ptr<TitleGenerator> titles_;
    // Turns false when the actions go, for the waits that outlive them.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace tolvane
