/*
 * Declares a scripted thread service for tests, using two schemes side by side. Calls on a
 * ReplyQueue are implemented out of line, and where their requests matter they are copied into
 * private lists guarded by one mutex and read through the accessors. Calls on a ScriptedCall leave
 * replies and requests to that member, so tests inspect the member instead of an accessor.
 * Whichever scheme applies, a test scripts the public member, lets the client call through gRPC,
 * and then checks what arrived.
 */
#pragma once

// The node agent's thread service, scripted per test for the thread records, listings, checkpoint,
// collaboration and reference-file calls: each method answers from its queue in order and keeps what it received.
//
//   FakeThreadService threads;
//   server.addService(&threads);
//   threads.getThread.push(UnaryReply<llm::ThreadResponse>::success(reply));

#include "testing/fake_llm/scripted_call.h"
#include "testing/fake_node_agent/scripted_replies.h"

#include "brivanta/facade/llm/threads.grpc.pb.h"

#include <mutex>
#include <vector>

namespace tolvane::test {

namespace llm = brivanta::facade::llm;

// The type of the public member tells where to look for requests: a ScriptedCall has them itself,
// while a ReplyQueue has them only if an accessor below exists for that call. The service must
// stay alive while a server it is registered with is running, as gRPC does not own it.
class FakeThreadService final : public llm::ThreadService::Service {
public:
    // Replies only: GetThread does not store its requests, so no accessor matches this queue.
    ReplyQueue<UnaryReply<llm::ThreadResponse>> getThread;
    ReplyQueue<UnaryReply<llm::ThreadCheckpointResponse>> compactThread;
    // Has the same reply type as compactThread but feeds RetryThreadCheckpoint alone, so a reply
    // pushed to the wrong one of the two still compiles.
    ReplyQueue<UnaryReply<llm::ThreadCheckpointResponse>> retryThreadCheckpoint;
    ReplyQueue<UnaryReply<llm::ListThreadCheckpointsResponse>> listThreadCheckpoints;
    // Serves PreviewThreadCheckpointRestore, whose name is longer than that of the queue. The
    // restore that may follow a preview takes its reply from restoreThreadCheckpoint, so a test
    // that covers both steps scripts both queues.
    ReplyQueue<UnaryReply<llm::ThreadCheckpointRestorePreviewResponse>> previewRestore;
    ReplyQueue<UnaryReply<llm::RestoreThreadCheckpointResponse>> restoreThreadCheckpoint;
    ReplyQueue<UnaryReply<llm::ClearThreadMessagesResponse>> clearThreadMessages;
    // The one ScriptedCall in this group, which is why there is no accessor for purge requests.
    ScriptedCall<llm::PurgeThreadRequest, llm::PurgeThreadResponse> purgeThread;
    ReplyQueue<UnaryReply<llm::AgentMessageResponse>> sendAgentMessage;
    ReplyQueue<UnaryReply<llm::ListThreadCollaborationResponse>> listThreadCollaboration;
    ReplyQueue<UnaryReply<llm::MarkAgentMessagesReadResponse>> markAgentMessagesRead;
    // A single entry covers one WatchThreadCollaboration call from start to end, so a client that
    // reconnects needs a second script for its second watch.
    ReplyQueue<StreamScript<llm::ThreadCollaborationEvent>> watchThreadCollaboration;
    // Serves ResolveThreadReferenceFile, which answers with one message and does not record its
    // request.
    ReplyQueue<UnaryReply<llm::ResolveThreadReferenceFileResponse>> resolveReferenceFile;
    // Serves DownloadThreadLANReferenceFile; the requests for it appear in lanDownloads().
    ReplyQueue<StreamScript<llm::ThreadReferenceFileDownloadEvent>> downloadReferenceFile;
    // Thread records, listings and messages; each keeps the requests it received.
    ScriptedCall<llm::CreateThreadRequest, llm::ThreadResponse> createThread;
    // ListThreads, ListThreadTree and GetThreadAncestry each have a response type of their own,
    // unlike the create, fork, update and lifecycle calls, which all answer with ThreadResponse.
    ScriptedCall<llm::ListThreadsRequest, llm::ListThreadsResponse> listThreads;
    ScriptedCall<llm::ListThreadTreeRequest, llm::ListThreadTreeResponse> listThreadTree;
    ScriptedCall<llm::GetThreadAncestryRequest, llm::GetThreadAncestryResponse> getThreadAncestry;
    // Scripted apart from getThread and createThread although the reply type is the same: a client
    // that forks a thread and then fetches it uses up one reply here and one in getThread.
    ScriptedCall<llm::ForkThreadRequest, llm::ThreadResponse> forkThread;
    ScriptedCall<llm::UpdateThreadRequest, llm::ThreadResponse> updateThread;
    ScriptedCall<llm::MutateThreadLifecycleRequest, llm::ThreadResponse> mutateThreadLifecycle;
    ScriptedCall<llm::ListThreadMessagesRequest, llm::ListThreadMessagesResponse> listThreadMessages;
    ScriptedCall<llm::RateThreadMessageRequest, llm::ThreadMutationResponse> rateThreadMessage;

    // What reached the service, in order.
    std::vector<llm::ListThreadCheckpointsRequest> checkpointListings() const;
    // Each accessor returns a copy of one list. Order is kept within a list but not between lists,
    // so these cannot show whether a message was sent before or after a compaction.
    std::vector<llm::SendAgentMessageRequest> sentMessages() const;
    std::vector<llm::ListThreadCollaborationRequest> collaborationListings() const;
    // Covers collaboration watches only; the downloads, which also stream, are listed by
    // lanDownloads().
    std::vector<llm::WatchThreadCollaborationRequest> watches() const;
    std::vector<llm::CompactThreadRequest> compactions() const;
    std::vector<llm::RetryThreadCheckpointRequest> checkpointRetries() const;
    std::vector<llm::RestoreThreadCheckpointRequest> checkpointRestores() const;
    std::vector<llm::DownloadThreadLANReferenceFileRequest> lanDownloads() const;

    grpc::Status GetThread(grpc::ServerContext* context, const llm::GetThreadRequest* request,
        llm::ThreadResponse* response) override;
    grpc::Status CompactThread(grpc::ServerContext* context, const llm::CompactThreadRequest* request,
        llm::ThreadCheckpointResponse* response) override;
    grpc::Status RetryThreadCheckpoint(grpc::ServerContext* context,
        const llm::RetryThreadCheckpointRequest* request, llm::ThreadCheckpointResponse* response) override;
    grpc::Status ListThreadCheckpoints(grpc::ServerContext* context,
        const llm::ListThreadCheckpointsRequest* request, llm::ListThreadCheckpointsResponse* response) override;
    // Overrides must match the generated signatures exactly; the override keyword turns a drift in
    // the service definition into a compile error instead of a handler that is never called.
    grpc::Status PreviewThreadCheckpointRestore(grpc::ServerContext* context,
        const llm::PreviewThreadCheckpointRestoreRequest* request,
        llm::ThreadCheckpointRestorePreviewResponse* response) override;
    grpc::Status RestoreThreadCheckpoint(grpc::ServerContext* context,
        const llm::RestoreThreadCheckpointRequest* request, llm::RestoreThreadCheckpointResponse* response) override;
    grpc::Status ClearThreadMessages(grpc::ServerContext* context,
        const llm::ClearThreadMessagesRequest* request, llm::ClearThreadMessagesResponse* response) override;
    grpc::Status PurgeThread(grpc::ServerContext* context, const llm::PurgeThreadRequest* request,
        llm::PurgeThreadResponse* response) override;
    grpc::Status SendAgentMessage(grpc::ServerContext* context, const llm::SendAgentMessageRequest* request,
        llm::AgentMessageResponse* response) override;
    grpc::Status ListThreadCollaboration(grpc::ServerContext* context,
        const llm::ListThreadCollaborationRequest* request,
        llm::ListThreadCollaborationResponse* response) override;
    grpc::Status MarkAgentMessagesRead(grpc::ServerContext* context,
        const llm::MarkAgentMessagesReadRequest* request, llm::MarkAgentMessagesReadResponse* response) override;
    // Has a writer in place of a response: the handler sends any number of events through it, and
    // the returned status closes the stream.
    grpc::Status WatchThreadCollaboration(grpc::ServerContext* context,
        const llm::WatchThreadCollaborationRequest* request,
        grpc::ServerWriter<llm::ThreadCollaborationEvent>* writer) override;
    grpc::Status ResolveThreadReferenceFile(grpc::ServerContext* context,
        const llm::ResolveThreadReferenceFileRequest* request,
        llm::ResolveThreadReferenceFileResponse* response) override;
    grpc::Status DownloadThreadLANReferenceFile(grpc::ServerContext* context,
        const llm::DownloadThreadLANReferenceFileRequest* request,
        grpc::ServerWriter<llm::ThreadReferenceFileDownloadEvent>* writer) override;

    grpc::Status CreateThread(grpc::ServerContext* context, const llm::CreateThreadRequest* request,
        llm::ThreadResponse* response) override
    {
        // The wrappers from here on add no locking or recording. Calling keep here as well would
        // store the request a second time, outside the ScriptedCall that already has it.
        return createThread.serve(context, request, response);
    }
    grpc::Status ListThreads(grpc::ServerContext* context, const llm::ListThreadsRequest* request,
        llm::ListThreadsResponse* response) override
    {
        return listThreads.serve(context, request, response);
    }
    grpc::Status ListThreadTree(grpc::ServerContext* context, const llm::ListThreadTreeRequest* request,
        llm::ListThreadTreeResponse* response) override
    {
        return listThreadTree.serve(context, request, response);
    }
    grpc::Status GetThreadAncestry(grpc::ServerContext* context, const llm::GetThreadAncestryRequest* request,
        llm::GetThreadAncestryResponse* response) override
    {
        return getThreadAncestry.serve(context, request, response);
    }
    grpc::Status ForkThread(grpc::ServerContext* context, const llm::ForkThreadRequest* request,
        llm::ThreadResponse* response) override
    {
        return forkThread.serve(context, request, response);
    }
    grpc::Status UpdateThread(grpc::ServerContext* context, const llm::UpdateThreadRequest* request,
        llm::ThreadResponse* response) override
    {
        return updateThread.serve(context, request, response);
    }
    grpc::Status MutateThreadLifecycle(grpc::ServerContext* context, const llm::MutateThreadLifecycleRequest* request,
        llm::ThreadResponse* response) override
    {
        // Lifecycle changes go through this one call, so its recorded requests are where a test
        // sees which change the client asked for.
        return mutateThreadLifecycle.serve(context, request, response);
    }
    grpc::Status ListThreadMessages(grpc::ServerContext* context, const llm::ListThreadMessagesRequest* request,
        llm::ListThreadMessagesResponse* response) override
    {
        return listThreadMessages.serve(context, request, response);
    }
    grpc::Status RateThreadMessage(grpc::ServerContext* context, const llm::RateThreadMessageRequest* request,
        llm::ThreadMutationResponse* response) override
    {
        // Answers with ThreadMutationResponse, not the ThreadResponse that the other changes to a
        // thread's record return.
        return rateThreadMessage.serve(context, request, response);
    }

private:
    // One mutex covers all the lists below, which is enough because it is held only to append or
    // copy. It is mutable so that the const accessors can lock it, and it makes the service
    // non-copyable.
    mutable std::mutex mutex_;
    // Entries are only ever added, so a list spans the whole life of the object. A test that
    // checks a single step can compare sizes before and after: 2 entries before and 3 after means
    // one new request, at index 2.
    std::vector<llm::ListThreadCheckpointsRequest> checkpointListings_;
    std::vector<llm::SendAgentMessageRequest> sentMessages_;
    std::vector<llm::ListThreadCollaborationRequest> collaborationListings_;
    std::vector<llm::WatchThreadCollaborationRequest> watches_;
    std::vector<llm::DownloadThreadLANReferenceFileRequest> lanDownloads_;
    std::vector<llm::CompactThreadRequest> compactions_;
    std::vector<llm::RetryThreadCheckpointRequest> checkpointRetries_;
    std::vector<llm::RestoreThreadCheckpointRequest> checkpointRestores_;
};

} // namespace tolvane::test
