#pragma once

// Every change the sidebar makes to threads and projects. The one mutator of selection and
// lifecycle; each call answers when the node agent did (failures are thrown).
//
//   std::optional<ThreadLifecycleReconciliation> outcome = co_await actions.mutateLifecycle(thread, ARCHIVE, title);
//   if (!outcome) return;   // another operation was running, or the thread cannot change

#include "features/sidebar/presentation/sidebar_records.h"

#include "brivanta/facade/llm/projects.pb.h"

#include <QCoro/QCoroTask>

#include <optional>
#include <vector>

namespace tolvane {

class ThreadBranchActions {
public:
    virtual ~ThreadBranchActions() = default;

    // False when refused (archived, deleted, another project's thread).
    virtual QCoro::Task<bool> selectThread(QString projectId, brivanta::facade::llm::Thread thread) = 0;
    // Trims the title; a blank one sends nothing.
    virtual QCoro::Task<void> renameThread(brivanta::facade::llm::Thread thread, QString title) = 0;
    // Pin, unpin, archive, unarchive, delete, restore.
    virtual QCoro::Task<std::optional<ThreadLifecycleReconciliation>> mutateLifecycle(brivanta::facade::llm::Thread thread,
        brivanta::facade::llm::ThreadLifecycleAction action, QString replacementTitle) = 0;
    virtual QCoro::Task<std::optional<ThreadLifecycleReconciliation>> retryLifecycleReconciliation(
        ThreadLifecyclePendingReconciliation pending) = 0;
    virtual QCoro::Task<std::vector<brivanta::facade::llm::Thread>> listProjectThreads(QString projectId,
        brivanta::facade::llm::ThreadLifecycleFilter filter) = 0;
    virtual QCoro::Task<brivanta::facade::llm::ThreadPurgeResult> purgeThread(std::int64_t expectedVersion,
        QString requestId, brivanta::facade::llm::ThreadPurgeScope scope, QString threadId) = 0;

    // Project changes.
    virtual void setCurrentProject(const ChatProject& project) = 0;
    // Not awaited by the views: the list shows the title once the node agent answered.
    virtual QCoro::Task<void> updateProjectTitle(QString projectId, QString title) = 0;
    virtual QCoro::Task<brivanta::facade::llm::ProjectPurgeReport> deleteProject(QString projectId,
        QString requestId, brivanta::facade::llm::ProjectWorkspaceDisposition disposition) = 0;
    // Waits for the current project's messages, then generates its title locally.
    virtual QCoro::Task<void> waitForCurrentMessages() = 0;
    virtual QCoro::Task<void> generateTitleForProject(ChatProject project) = 0;
};

} // namespace tolvane
