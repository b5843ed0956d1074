#pragma once

// The node agent's run service, scripted per test: each method answers from its queue in order.
// Uploads are collected frame by frame so tests can check the chunking.
//
//   FakeRunService runs;
//   server.addService(&runs);
//   runs.startRun.push(UnaryReply<llm::StartRunResponse>::success(reply));

#include "testing/fake_node_agent/scripted_replies.h"

#include "brivanta/facade/llm/runs.grpc.pb.h"

#include <mutex>
#include <vector>

namespace tolvane::test {

namespace llm = brivanta::facade::llm;

class FakeRunService final : public llm::RunService::Service {
public:
    ReplyQueue<UnaryReply<llm::StartRunResponse>> startRun;
    ReplyQueue<UnaryReply<llm::StartRunResponse>> regenerateRun;
    ReplyQueue<UnaryReply<llm::ResolveRunStartResponse>> resolveRunStart;
    ReplyQueue<UnaryReply<llm::CancelRunResponse>> cancelRun;
    ReplyQueue<UnaryReply<llm::GetRunSkillSecretRequirementsResponse>> skillSecretRequirements;
    ReplyQueue<UnaryReply<llm::UploadRunAttachmentResponse>> upload;
    ReplyQueue<StreamScript<llm::RunEvent>> watchRun;
    ReplyQueue<UnaryReply<llm::GetRunResponse>> getRun;
    ReplyQueue<UnaryReply<llm::ListRunsResponse>> listRuns;
    ReplyQueue<UnaryReply<llm::ListRunEventsResponse>> listRunEvents;
    ReplyQueue<StreamScript<llm::RunSnapshotFrame>> runSnapshot;
    ReplyQueue<UnaryReply<llm::ResolveRunArtifactAccessResponse>> artifactAccess;

    // What reached the service, in order.
    std::vector<llm::StartRunRequest> startRequests() const;
    std::vector<llm::UploadRunAttachmentRequest> uploadFrames() const;

    grpc::Status StartRun(grpc::ServerContext* context, const llm::StartRunRequest* request,
        llm::StartRunResponse* response) override;
    grpc::Status RegenerateRun(grpc::ServerContext* context, const llm::RegenerateRunRequest* request,
        llm::StartRunResponse* response) override;
    grpc::Status ResolveRunStart(grpc::ServerContext* context,
        const llm::ResolveRunStartRequest* request, llm::ResolveRunStartResponse* response) override;
    grpc::Status CancelRun(grpc::ServerContext* context, const llm::CancelRunRequest* request,
        llm::CancelRunResponse* response) override;
    grpc::Status GetRunSkillSecretRequirements(grpc::ServerContext* context,
        const llm::GetRunSkillSecretRequirementsRequest* request,
        llm::GetRunSkillSecretRequirementsResponse* response) override;
    grpc::Status UploadRunAttachment(grpc::ServerContext* context,
        grpc::ServerReader<llm::UploadRunAttachmentRequest>* reader,
        llm::UploadRunAttachmentResponse* response) override;
    grpc::Status GetRun(grpc::ServerContext* context, const llm::GetRunRequest* request,
        llm::GetRunResponse* response) override;
    grpc::Status ListRuns(grpc::ServerContext* context, const llm::ListRunsRequest* request,
        llm::ListRunsResponse* response) override;
    grpc::Status ListRunEvents(grpc::ServerContext* context, const llm::ListRunEventsRequest* request,
        llm::ListRunEventsResponse* response) override;
    grpc::Status GetRunSnapshot(grpc::ServerContext* context, const llm::GetRunSnapshotRequest* request,
        grpc::ServerWriter<llm::RunSnapshotFrame>* writer) override;
    grpc::Status ResolveRunArtifactAccess(grpc::ServerContext* context,
        const llm::ResolveRunArtifactAccessRequest* request,
        llm::ResolveRunArtifactAccessResponse* response) override;
    grpc::Status WatchRun(grpc::ServerContext* context, const llm::WatchRunRequest* request,
        grpc::ServerWriter<llm::RunEvent>* writer) override;

private:
    mutable std::mutex mutex_;
    std::vector<llm::StartRunRequest> startRequests_;
    std::vector<llm::UploadRunAttachmentRequest> uploadFrames_;
};

} // namespace tolvane::test
