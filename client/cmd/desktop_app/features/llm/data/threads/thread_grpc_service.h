#pragma once

// The node agent's service for threads, their messages, checkpoints, clearing, purge and collaboration.
// Each method makes one call with the caller's deadline (30 s when none is given); failed calls
// throw GrpcPublicFailure and failed replies CommonPublicFailure. A reply counts only with its
// result: a compaction or retry only with a completed checkpoint, a preview, restore, clearing or
// sent message only with its payload, a purge whenever it carries its report. Streams are handed
// back open; destroying the handle cancels them.

#include "features/llm/data/common/agent_facade_service.h"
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

// The calls that send the request and check the reply, nothing more: one row each
// (see TOLVANE_LLM_DECLARE_CALL).
#define TOLVANE_THREAD_CALLS(CALL)                                                                                                                                                               \
    CALL(createThread, CreateThread, CreateThreadRequest, ThreadResponse, kDefaultTimeout, Requiring, has_thread)                                                                                \
    CALL(getThread, GetThread, GetThreadRequest, ThreadResponse, kDefaultTimeout, Requiring, has_thread)                                                                                         \
    CALL(listThreads, ListThreads, ListThreadsRequest, ListThreadsResponse, kDefaultTimeout, Checked)                                                                                            \
    CALL(listThreadTree, ListThreadTree, ListThreadTreeRequest, ListThreadTreeResponse, kDefaultTimeout, Checked)                                                                                \
    CALL(getThreadAncestry, GetThreadAncestry, GetThreadAncestryRequest, GetThreadAncestryResponse, kDefaultTimeout, Checked)                                                                    \
    CALL(forkThread, ForkThread, ForkThreadRequest, ThreadResponse, kDefaultTimeout, Requiring, has_thread)                                                                                      \
    CALL(updateThread, UpdateThread, UpdateThreadRequest, ThreadResponse, kDefaultTimeout, Requiring, has_thread)                                                                                \
    CALL(mutateThreadLifecycle, MutateThreadLifecycle, MutateThreadLifecycleRequest, ThreadResponse, kDefaultTimeout, Requiring, has_thread)                                                     \
    CALL(listThreadMessages, ListThreadMessages, ListThreadMessagesRequest, ListThreadMessagesResponse, kDefaultTimeout, Checked)                                                                \
    CALL(rateThreadMessage, RateThreadMessage, RateThreadMessageRequest, ThreadMutationResponse, kDefaultTimeout, Checked)                                                                       \
    CALL(listThreadCheckpoints, ListThreadCheckpoints, ListThreadCheckpointsRequest, ListThreadCheckpointsResponse, kDefaultTimeout, Checked)                                                    \
    CALL(previewThreadCheckpointRestore, PreviewThreadCheckpointRestore, PreviewThreadCheckpointRestoreRequest, ThreadCheckpointRestorePreviewResponse, kDefaultTimeout, Requiring, has_preview) \
    CALL(restoreThreadCheckpoint, RestoreThreadCheckpoint, RestoreThreadCheckpointRequest, RestoreThreadCheckpointResponse, kDefaultTimeout, Requiring, has_result)                              \
    CALL(clearThreadMessages, ClearThreadMessages, ClearThreadMessagesRequest, ClearThreadMessagesResponse, kDefaultTimeout, Requiring, has_result)                                              \
    CALL(purgeThread, PurgeThread, PurgeThreadRequest, PurgeThreadResponse, kDefaultTimeout, KeepingPayload, has_result)                                                                         \
    CALL(sendAgentMessage, SendAgentMessage, SendAgentMessageRequest, AgentMessageResponse, kDefaultTimeout, Requiring, has_message)                                                             \
    CALL(listThreadCollaboration, ListThreadCollaboration, ListThreadCollaborationRequest, ListThreadCollaborationResponse, kDefaultTimeout, Checked)                                            \
    CALL(markAgentMessagesRead, MarkAgentMessagesRead, MarkAgentMessagesReadRequest, MarkAgentMessagesReadResponse, kDefaultTimeout, Checked)                                                    \
    CALL(resolveThreadReferenceFile, ResolveThreadReferenceFile, ResolveThreadReferenceFileRequest, ResolveThreadReferenceFileResponse, kDefaultTimeout, Checked)

class ThreadGrpcService : public AgentFacadeService {
public:
    static ThreadGrpcService& instance();
    using AgentFacadeService::AgentFacadeService;

    using Timeout = std::optional<std::chrono::milliseconds>;

    TOLVANE_THREAD_CALLS(TOLVANE_LLM_DECLARE_CALL)
    QCoro::Task<llm::ThreadCheckpointResponse> compactThread(
        llm::CompactThreadRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::ThreadCheckpointResponse> retryThreadCheckpoint(
        llm::RetryThreadCheckpointRequest request, Timeout timeout = std::nullopt) const;
    StreamCallPtr<llm::WatchThreadCollaborationRequest, llm::ThreadCollaborationEvent> watchThreadCollaboration(
        llm::WatchThreadCollaborationRequest request, StreamHandlers<llm::ThreadCollaborationEvent> handlers) const;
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
