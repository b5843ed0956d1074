#pragma once

// The node agent's thread service, scripted per test for the checkpoint, collaboration and
// reference-file calls: each method answers from its queue in order and keeps what it received.
//
//   FakeThreadService threads;
//   server.addService(&threads);
//   threads.getThread.push(UnaryReply<llm::ThreadResponse>::success(reply));

#include "testing/fake_node_agent/scripted_replies.h"

#include "brivanta/facade/llm/threads.grpc.pb.h"

#include <mutex>
#include <vector>

namespace tolvane::test {

namespace llm = brivanta::facade::llm;

class FakeThreadService final : public llm::ThreadService::Service {
public:
    ReplyQueue<UnaryReply<llm::ThreadResponse>> getThread;
    ReplyQueue<UnaryReply<llm::ThreadCheckpointResponse>> compactThread;
    ReplyQueue<UnaryReply<llm::ThreadCheckpointResponse>> retryThreadCheckpoint;
    ReplyQueue<UnaryReply<llm::ListThreadCheckpointsResponse>> listThreadCheckpoints;
    ReplyQueue<UnaryReply<llm::ThreadCheckpointRestorePreviewResponse>> previewRestore;
    ReplyQueue<UnaryReply<llm::RestoreThreadCheckpointResponse>> restoreThreadCheckpoint;
    ReplyQueue<UnaryReply<llm::ClearThreadMessagesResponse>> clearThreadMessages;
    ReplyQueue<UnaryReply<llm::PurgeThreadResponse>> purgeThread;
    ReplyQueue<UnaryReply<llm::AgentMessageResponse>> sendAgentMessage;
    ReplyQueue<UnaryReply<llm::ListThreadCollaborationResponse>> listThreadCollaboration;
    ReplyQueue<UnaryReply<llm::MarkAgentMessagesReadResponse>> markAgentMessagesRead;
    ReplyQueue<StreamScript<llm::ThreadCollaborationEvent>> watchThreadCollaboration;
    ReplyQueue<UnaryReply<llm::ResolveThreadReferenceFileResponse>> resolveReferenceFile;
    ReplyQueue<StreamScript<llm::ThreadReferenceFileDownloadEvent>> downloadReferenceFile;

    // What reached the service, in order.
    std::vector<llm::ListThreadCheckpointsRequest> checkpointListings() const;
    std::vector<llm::SendAgentMessageRequest> sentMessages() const;
    std::vector<llm::ListThreadCollaborationRequest> collaborationListings() const;
    std::vector<llm::WatchThreadCollaborationRequest> watches() const;

    grpc::Status GetThread(grpc::ServerContext* context, const llm::GetThreadRequest* request,
        llm::ThreadResponse* response) override;
    grpc::Status CompactThread(grpc::ServerContext* context, const llm::CompactThreadRequest* request,
        llm::ThreadCheckpointResponse* response) override;
    grpc::Status RetryThreadCheckpoint(grpc::ServerContext* context,
        const llm::RetryThreadCheckpointRequest* request, llm::ThreadCheckpointResponse* response) override;
    grpc::Status ListThreadCheckpoints(grpc::ServerContext* context,
        const llm::ListThreadCheckpointsRequest* request, llm::ListThreadCheckpointsResponse* response) override;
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
    grpc::Status WatchThreadCollaboration(grpc::ServerContext* context,
        const llm::WatchThreadCollaborationRequest* request,
        grpc::ServerWriter<llm::ThreadCollaborationEvent>* writer) override;
    grpc::Status ResolveThreadReferenceFile(grpc::ServerContext* context,
        const llm::ResolveThreadReferenceFileRequest* request,
        llm::ResolveThreadReferenceFileResponse* response) override;
    grpc::Status DownloadThreadLANReferenceFile(grpc::ServerContext* context,
        const llm::DownloadThreadLANReferenceFileRequest* request,
        grpc::ServerWriter<llm::ThreadReferenceFileDownloadEvent>* writer) override;

private:
    mutable std::mutex mutex_;
    std::vector<llm::ListThreadCheckpointsRequest> checkpointListings_;
    std::vector<llm::SendAgentMessageRequest> sentMessages_;
    std::vector<llm::ListThreadCollaborationRequest> collaborationListings_;
    std::vector<llm::WatchThreadCollaborationRequest> watches_;
};

} // namespace tolvane::test
