#pragma once

// The node agent's service for threads, their messages, checkpoints, clearing, purge and collaboration.
// Each method makes one call with the caller's deadline (30 s when none is given); failed calls
// throw GrpcPublicFailure and failed replies CommonPublicFailure. A reply counts only with its
// result: a compaction or retry only with a completed checkpoint, a preview, restore, clearing or
// sent message only with its payload, a purge whenever it carries its report. Streams are handed
// back open; destroying the handle cancels them.

#include "features/llm/data/common/llm_grpc_service.h"
#include "features/llm/data/threads/reference_file_requests.h"
#include "features/llm/data/threads/thread_collaboration_requests.h"

#include "core/grpc/stream_call.h"

#include "brivanta/facade/llm/threads.pb.h"

#include <QCoro/QCoroTask>

#include <QStringList>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace tolvane {

namespace llm = brivanta::facade::llm;

class ThreadGrpcService : public LlmGrpcService {
public:
    static ThreadGrpcService& instance();
    using LlmGrpcService::LlmGrpcService;

    using Timeout = std::optional<std::chrono::milliseconds>;

    QCoro::Task<llm::ThreadResponse> createThread(
        llm::CreateThreadRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::ThreadResponse> getThread(
        llm::GetThreadRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::ListThreadsResponse> listThreads(
        llm::ListThreadsRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::ListThreadTreeResponse> listThreadTree(
        llm::ListThreadTreeRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::GetThreadAncestryResponse> getThreadAncestry(
        llm::GetThreadAncestryRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::ThreadResponse> forkThread(
        llm::ForkThreadRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::ThreadResponse> updateThread(
        llm::UpdateThreadRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::ThreadResponse> mutateThreadLifecycle(
        llm::MutateThreadLifecycleRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::ListThreadMessagesResponse> listThreadMessages(
        llm::ListThreadMessagesRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::ThreadMutationResponse> rateThreadMessage(
        llm::RateThreadMessageRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::ThreadCheckpointResponse> compactThread(
        llm::CompactThreadRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::ThreadCheckpointResponse> retryThreadCheckpoint(
        llm::RetryThreadCheckpointRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::ListThreadCheckpointsResponse> listThreadCheckpoints(
        llm::ListThreadCheckpointsRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::ThreadCheckpointRestorePreviewResponse> previewThreadCheckpointRestore(
        llm::PreviewThreadCheckpointRestoreRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::RestoreThreadCheckpointResponse> restoreThreadCheckpoint(
        llm::RestoreThreadCheckpointRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::ClearThreadMessagesResponse> clearThreadMessages(
        llm::ClearThreadMessagesRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::PurgeThreadResponse> purgeThread(
        llm::PurgeThreadRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::AgentMessageResponse> sendAgentMessage(
        llm::SendAgentMessageRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::ListThreadCollaborationResponse> listThreadCollaboration(
        llm::ListThreadCollaborationRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::MarkAgentMessagesReadResponse> markAgentMessagesRead(
        llm::MarkAgentMessagesReadRequest request, Timeout timeout = std::nullopt) const;
    StreamCallPtr<llm::WatchThreadCollaborationRequest, llm::ThreadCollaborationEvent> watchThreadCollaboration(
        llm::WatchThreadCollaborationRequest request, StreamHandlers<llm::ThreadCollaborationEvent> handlers) const;
    QCoro::Task<llm::ResolveThreadReferenceFileResponse> resolveThreadReferenceFile(
        llm::ResolveThreadReferenceFileRequest request, Timeout timeout = std::nullopt) const;
    StreamCallPtr<llm::DownloadThreadLANReferenceFileRequest, llm::ThreadReferenceFileDownloadEvent> downloadThreadLANReferenceFile(
        llm::DownloadThreadLANReferenceFileRequest request, StreamHandlers<llm::ThreadReferenceFileDownloadEvent> handlers) const;

    static constexpr int kListingPageSize = 100;
    static constexpr std::chrono::seconds kListingPageTimeout{15};
    // Long-lived activity streams end after three hours; the watch opens them again.
    static constexpr std::chrono::seconds kWatchDeadline{10800};
    // The project's threads (archived ones only through the filter) and a thread's messages, 100
    // a page to the end of the listing. A blank token ends it; a repeated token or an item
    // repeated with other contents fails it, and an identical repeat is listed once. Throws
    // LlmRequestError for a blank id; nothing is sent then.
    QCoro::Task<std::vector<llm::Thread>> listAllThreads(std::string projectId,
        llm::ThreadLifecycleFilter lifecycleFilter = llm::THREAD_LIFECYCLE_FILTER_UNSPECIFIED) const;
    QCoro::Task<std::vector<llm::Message>> listAllThreadMessages(std::string threadId) const;

    // Every checkpoint of a thread, 100 a page, to the end of the listing.
    QCoro::Task<std::vector<llm::ThreadCheckpoint>> listAllThreadCheckpoints(std::string threadId) const;

    // Reads the target thread first and sends with its version; a target in another project is
    // refused (LlmRequestError) and nothing is sent. Returns the stored message.
    QCoro::Task<llm::AgentMessage> sendAgentMessage(AgentMessageDraft draft, std::string projectId) const;
    // Marks incoming messages read; returns the thread's unread incoming count after the call.
    QCoro::Task<int> markAgentMessagesRead(std::string threadId, QStringList messageIds) const;
    // Where a referenced file lies here, and what the app does next with it.
    QCoro::Task<ReferenceFileResolution> resolveReferenceFile(std::string threadId,
        std::string messageId, llm::ReferenceFile file) const;

protected:
    QString serviceName() const override { return QStringLiteral("ThreadGrpcService"); }

private:
    // A compaction or retry counts only with a completed checkpoint; a checkpoint that failed
    // reports its own failure record.
    llm::ThreadCheckpointResponse requireCompleted(llm::ThreadCheckpointResponse response) const;
};

} // namespace tolvane
