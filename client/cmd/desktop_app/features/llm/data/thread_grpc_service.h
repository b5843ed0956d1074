/*
 * Declares typed calls to the node agent for threads, one method per remote call. Unary methods
 * return a QCoro task to await; the two streaming methods take handlers instead and return a
 * handle that the caller must keep for as long as it wants events. The class adds no data members,
 * so paging tokens, request ids and expected versions travel in the requests. Builders such as
 * ThreadCheckpointRequests and ReferenceFileRequests fill and check those, and
 * ThreadCheckpointRules interprets several of the replies.
 */
#pragma once

// The node agent's service for threads, their messages, checkpoints, clearing, purge and collaboration.
// Each method makes one call with the caller's deadline (30 s when none is given); failed calls
// throw GrpcPublicFailure and failed replies CommonPublicFailure. Streams are handed back open;
// destroying the handle cancels them.

#include "features/llm/data/llm_grpc_service.h"

#include "core/grpc/stream_call.h"

#include "brivanta/facade/llm/threads.pb.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>

namespace tolvane {

namespace llm = brivanta::facade::llm;

class ThreadGrpcService : public LlmGrpcService {
public:
    static ThreadGrpcService& instance();
    using LlmGrpcService::LlmGrpcService;

    using Timeout = std::optional<std::chrono::milliseconds>;

    // The request is taken by value here and in the other calls, so a caller may pass a temporary
    // and need not keep its own copy alive while awaiting.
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
    // Keep one request id across retries of the same compaction.
    // ThreadCheckpointRules::isCompleted() reads the reply: the success flag alone does not mean
    // that the checkpoint is completed.
    QCoro::Task<llm::ThreadCheckpointResponse> compactThread(
        llm::CompactThreadRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::ThreadCheckpointResponse> retryThreadCheckpoint(
        llm::RetryThreadCheckpointRequest request, Timeout timeout = std::nullopt) const;
    // Returns one page. For the next one, send the same thread id with the reply's
    // next_page_token.
    QCoro::Task<llm::ListThreadCheckpointsResponse> listThreadCheckpoints(
        llm::ListThreadCheckpointsRequest request, Timeout timeout = std::nullopt) const;
    // Call this before restoreThreadCheckpoint(): ThreadCheckpointRequests::restore() takes the
    // checkpoint id, thread version and history revision from the preview and refuses one that is
    // not eligible.
    QCoro::Task<llm::ThreadCheckpointRestorePreviewResponse> previewThreadCheckpointRestore(
        llm::PreviewThreadCheckpointRestoreRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::RestoreThreadCheckpointResponse> restoreThreadCheckpoint(
        llm::RestoreThreadCheckpointRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::ClearThreadMessagesResponse> clearThreadMessages(
        llm::ClearThreadMessagesRequest request, Timeout timeout = std::nullopt) const;
    // A reply can report a blocked or partial purge, so read its result through
    // ThreadCheckpointRules::purgeOutcome() before treating the thread as gone.
    QCoro::Task<llm::PurgeThreadResponse> purgeThread(
        llm::PurgeThreadRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::AgentMessageResponse> sendAgentMessage(
        llm::SendAgentMessageRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::ListThreadCollaborationResponse> listThreadCollaboration(
        llm::ListThreadCollaborationRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::MarkAgentMessagesReadResponse> markAgentMessagesRead(
        llm::MarkAgentMessagesReadRequest request, Timeout timeout = std::nullopt) const;
    // Takes no timeout, unlike the unary calls. Dropping the returned handle ends the watch.
    StreamCallPtr<llm::WatchThreadCollaborationRequest, llm::ThreadCollaborationEvent> watchThreadCollaboration(
        llm::WatchThreadCollaborationRequest request, StreamHandlers<llm::ThreadCollaborationEvent> handlers) const;
    QCoro::Task<llm::ResolveThreadReferenceFileResponse> resolveThreadReferenceFile(
        llm::ResolveThreadReferenceFileRequest request, Timeout timeout = std::nullopt) const;
    // The outcome arrives as an event phase, not as the stream's status, so an OK end without a
    // completed or failed event is no success. ReferenceFileDownload applies that rule.
    StreamCallPtr<llm::DownloadThreadLANReferenceFileRequest, llm::ThreadReferenceFileDownloadEvent> downloadThreadLANReferenceFile(
        llm::DownloadThreadLANReferenceFileRequest request, StreamHandlers<llm::ThreadReferenceFileDownloadEvent> handlers) const;

protected:
    QString serviceName() const override { return QStringLiteral("ThreadGrpcService"); }
};

} // namespace tolvane
