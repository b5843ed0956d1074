#pragma once

// What the task sidebar, the chat controller and the toolbar do with threads. Versions are the
// ones the caller last read (the node agent refuses a change to a thread that moved on); request
// ids are the caller's where a retry must repeat them.
//
//   ThreadGateway& threads = LLMGrpcService::instance().threads();
//   llm::Thread renamed = co_await threads.renameThread(thread.version(), thread.thread_id(), title);

#include "core/services/capability_routing_scope.h"

#include "brivanta/facade/llm/threads.pb.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tolvane {

namespace llm = brivanta::facade::llm;

class ThreadGateway {
public:
    virtual ~ThreadGateway() = default;

    virtual QCoro::Task<llm::Thread> createUserThread(std::string projectId, std::string requestId,
        QString title) = 0;
    // The project's active threads as a tree listing; its truncation flag is not read.
    virtual QCoro::Task<std::vector<llm::Thread>> listThreadTree(std::string projectId) = 0;
    // Every thread of the project, each once, in first-seen order. A listing that contradicts
    // itself fails (LlmReplyError) and hands back nothing.
    virtual QCoro::Task<std::vector<llm::Thread>> listProjectThreads(std::string projectId,
        llm::ThreadLifecycleFilter lifecycleFilter = llm::THREAD_LIFECYCLE_FILTER_UNSPECIFIED) = 0;
    // The active root threads of the user.
    virtual QCoro::Task<std::vector<llm::Thread>> listUserThreads(std::string projectId) = 0;
    virtual QCoro::Task<llm::Thread> renameThread(std::int64_t version, std::string threadId,
        QString title) = 0;
    virtual QCoro::Task<llm::Thread> forkThread(std::string requestId, std::string sourceThreadId,
        std::string throughMessageId, QString title) = 0;
    virtual QCoro::Task<std::vector<llm::Thread>> getThreadAncestry(std::string threadId) = 0;
    virtual QCoro::Task<llm::Thread> mutateThreadLifecycle(llm::ThreadLifecycleAction action,
        std::int64_t version, std::string requestId, std::string threadId) = 0;
    // The result stands even when the purge was stopped by blockers.
    virtual QCoro::Task<llm::ThreadPurgeResult> purgeThread(std::int64_t version, std::string requestId,
        llm::ThreadPurgeScope scope, std::string threadId) = 0;
    virtual QCoro::Task<llm::ClearThreadMessagesResult> clearThreadMessages(std::int64_t version,
        std::string requestId, std::string threadId) = 0;
    virtual QCoro::Task<llm::Thread> setThreadPermissionProfile(std::int64_t version,
        llm::AgentPermissionProfileRef profile, std::string threadId) = 0;
    virtual QCoro::Task<llm::Thread> setThreadToolApprovalPolicy(std::int64_t version,
        llm::ThreadToolApprovalPolicy policy, std::string threadId) = 0;
    virtual QCoro::Task<llm::Thread> setThreadMemoryMode(std::int64_t version, llm::ThreadMemoryMode mode,
        std::string threadId) = 0;
    virtual QCoro::Task<std::vector<llm::ThreadCheckpoint>> listThreadCheckpoints(std::string threadId) = 0;
    virtual QCoro::Task<llm::ThreadCheckpointRestorePreview> previewThreadCheckpointRestore(
        std::string checkpointId, std::string threadId) = 0;
    virtual QCoro::Task<llm::RestoreThreadCheckpointResult> restoreThreadCheckpoint(std::string checkpointId,
        std::int64_t expectedHistoryRevision, std::int64_t threadVersion, std::string requestId,
        std::string threadId) = 0;
    // Both count only with a completed checkpoint.
    virtual QCoro::Task<llm::ThreadCheckpoint> retryThreadCheckpoint(std::int64_t threadVersion,
        std::string failedCheckpointId, std::string requestId, CapabilityRoutingScope scope,
        std::string threadId) = 0;
    virtual QCoro::Task<llm::ThreadCheckpoint> compactThread(std::int64_t threadVersion,
        CapabilityRoutingScope scope, std::string threadId, std::optional<std::string> requestId = std::nullopt) = 0;
};

} // namespace tolvane
