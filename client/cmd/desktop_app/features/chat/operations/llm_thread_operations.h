/*
 * Declares coroutines that start running when called and pause at their first wait; the caller
 * gets the result, or the stored error, by awaiting the task. They share one thread service, and
 * this class keeps no thread state, so version numbers come from the caller. Parameter order
 * varies from method to method and several ids are plain strings, so swapped arguments can
 * compile.
 */
#pragma once

// The engine's thread operations over the thread service: each asks for the channel, checks its
// arguments with its own refusal text, makes its call (or its paged series) and hands back the
// thread service's record. Message listing and rating are used on the object directly.
//
//   ThreadGateway& threads = LLMGrpcService::instance().threads();
//   auto all = co_await threads.listProjectThreads(projectId);   // each thread once

#include "features/chat/operations/thread_gateway.h"

#include "features/llm/data/threads/thread_grpc_service.h"

namespace tolvane {

class LlmThreadOperations : public ThreadGateway {
public:
    static constexpr std::chrono::seconds kCallTimeout{15};
    static constexpr std::chrono::seconds kForkTimeout{30};
    static constexpr std::chrono::seconds kRestoreTimeout{30};
    // For checkpoint retry and compaction, which may keep the caller waiting up to two minutes.
    static constexpr std::chrono::seconds kCheckpointWorkTimeout{120};
    static constexpr int kMessagePageSize = 100;

    explicit LlmThreadOperations(const ChannelProvider& channels);

    QCoro::Task<llm::Thread> createUserThread(std::string projectId, std::string requestId,
        QString title) override;
    QCoro::Task<std::vector<llm::Thread>> listThreadTree(std::string projectId) override;
    // A default argument is chosen by the static type: through a ThreadGateway reference the base
    // declaration's default applies, so the two must stay equal.
    QCoro::Task<std::vector<llm::Thread>> listProjectThreads(std::string projectId,
        llm::ThreadLifecycleFilter lifecycleFilter = llm::THREAD_LIFECYCLE_FILTER_UNSPECIFIED) override;
    // Filters the active result of listProjectThreads rather than making a request of its own.
    QCoro::Task<std::vector<llm::Thread>> listUserThreads(std::string projectId) override;
    QCoro::Task<llm::Thread> renameThread(std::int64_t version, std::string threadId, QString title) override;
    QCoro::Task<llm::Thread> forkThread(std::string requestId, std::string sourceThreadId,
        std::string throughMessageId, QString title) override;
    QCoro::Task<std::vector<llm::Thread>> getThreadAncestry(std::string threadId) override;
    QCoro::Task<llm::Thread> mutateThreadLifecycle(llm::ThreadLifecycleAction action, std::int64_t version,
        std::string requestId, std::string threadId) override;
    QCoro::Task<llm::ThreadPurgeResult> purgeThread(std::int64_t version, std::string requestId,
        llm::ThreadPurgeScope scope, std::string threadId) override;
    QCoro::Task<llm::ClearThreadMessagesResult> clearThreadMessages(std::int64_t version,
        std::string requestId, std::string threadId) override;
    QCoro::Task<llm::Thread> setThreadPermissionProfile(std::int64_t version,
        llm::AgentPermissionProfileRef profile, std::string threadId) override;
    QCoro::Task<llm::Thread> setThreadToolApprovalPolicy(std::int64_t version,
        llm::ThreadToolApprovalPolicy policy, std::string threadId) override;
    QCoro::Task<llm::Thread> setThreadMemoryMode(std::int64_t version, llm::ThreadMemoryMode mode,
        std::string threadId) override;
    QCoro::Task<std::vector<llm::ThreadCheckpoint>> listThreadCheckpoints(std::string threadId) override;
    QCoro::Task<llm::ThreadCheckpointRestorePreview> previewThreadCheckpointRestore(std::string checkpointId,
        std::string threadId) override;
    // Mind the order: history revision first, thread version second, both std::int64_t; the
    // revision may be 0, the version must be at least 1.
    QCoro::Task<llm::RestoreThreadCheckpointResult> restoreThreadCheckpoint(std::string checkpointId,
        std::int64_t expectedHistoryRevision, std::int64_t threadVersion, std::string requestId,
        std::string threadId) override;
    QCoro::Task<llm::ThreadCheckpoint> retryThreadCheckpoint(std::int64_t threadVersion,
        std::string failedCheckpointId, std::string requestId, CapabilityRoutingScope scope,
        std::string threadId) override;
    // Leave requestId out to have a new one made; pass one to repeat a request under the same id.
    QCoro::Task<llm::ThreadCheckpoint> compactThread(std::int64_t threadVersion, CapabilityRoutingScope scope,
        std::string threadId, std::optional<std::string> requestId = std::nullopt) override;

    // One page of a thread's messages, the reply as it came.
    QCoro::Task<llm::ListThreadMessagesResponse> listMessages(std::optional<std::string> pageToken,
        std::string threadId);
    QCoro::Task<void> rateMessage(std::string messageId, std::int32_t rating, std::string threadId);

private:
    // For the methods that change a thread through UpdateThreadRequest, once they have asked for
    // the channel and checked the version.
    QCoro::Task<llm::Thread> update(llm::UpdateThreadRequest request);

    // The provider must outlive this object, and this object its pending tasks, whose coroutines
    // reach it through their this pointer.
    const ChannelProvider& channels_;
    ThreadGrpcService threads_;
};

} // namespace tolvane
