#include "testing/fake_llm/fake_run_service.h"

namespace tolvane::test {

std::vector<llm::StartRunRequest> FakeRunService::startRequests() const
{
    std::lock_guard lock(mutex_);
    return startRequests_;
}

std::vector<llm::UploadRunAttachmentRequest> FakeRunService::uploadFrames() const
{
    std::lock_guard lock(mutex_);
    return uploadFrames_;
}

grpc::Status FakeRunService::StartRun(grpc::ServerContext* context,
    const llm::StartRunRequest* request, llm::StartRunResponse* response)
{
    {
        std::lock_guard lock(mutex_);
        startRequests_.push_back(*request);
    }
    return startRun.next().answer(context, response);
}

grpc::Status FakeRunService::RegenerateRun(grpc::ServerContext* context,
    const llm::RegenerateRunRequest*, llm::StartRunResponse* response)
{
    return regenerateRun.next().answer(context, response);
}

grpc::Status FakeRunService::ResolveRunStart(grpc::ServerContext* context,
    const llm::ResolveRunStartRequest*, llm::ResolveRunStartResponse* response)
{
    return resolveRunStart.next().answer(context, response);
}

grpc::Status FakeRunService::CancelRun(grpc::ServerContext* context, const llm::CancelRunRequest*,
    llm::CancelRunResponse* response)
{
    return cancelRun.next().answer(context, response);
}

grpc::Status FakeRunService::GetRunSkillSecretRequirements(grpc::ServerContext* context,
    const llm::GetRunSkillSecretRequirementsRequest*,
    llm::GetRunSkillSecretRequirementsResponse* response)
{
    return skillSecretRequirements.next().answer(context, response);
}

grpc::Status FakeRunService::UploadRunAttachment(grpc::ServerContext* context,
    grpc::ServerReader<llm::UploadRunAttachmentRequest>* reader,
    llm::UploadRunAttachmentResponse* response)
{
    llm::UploadRunAttachmentRequest frame;
    while (reader->Read(&frame)) {
        std::lock_guard lock(mutex_);
        uploadFrames_.push_back(frame);
    }
    return upload.next().answer(context, response);
}

grpc::Status FakeRunService::WatchRun(grpc::ServerContext* context, const llm::WatchRunRequest*,
    grpc::ServerWriter<llm::RunEvent>* writer)
{
    return watchRun.next().play(context, writer);
}

grpc::Status FakeRunService::GetRun(grpc::ServerContext* context, const llm::GetRunRequest*,
    llm::GetRunResponse* response)
{
    return getRun.next().answer(context, response);
}

grpc::Status FakeRunService::ListRuns(grpc::ServerContext* context, const llm::ListRunsRequest*,
    llm::ListRunsResponse* response)
{
    return listRuns.next().answer(context, response);
}

grpc::Status FakeRunService::ListRunEvents(grpc::ServerContext* context,
    const llm::ListRunEventsRequest*, llm::ListRunEventsResponse* response)
{
    return listRunEvents.next().answer(context, response);
}

grpc::Status FakeRunService::GetRunSnapshot(grpc::ServerContext* context,
    const llm::GetRunSnapshotRequest*, grpc::ServerWriter<llm::RunSnapshotFrame>* writer)
{
    return runSnapshot.next().play(context, writer);
}

grpc::Status FakeRunService::ResolveRunArtifactAccess(grpc::ServerContext* context,
    const llm::ResolveRunArtifactAccessRequest*, llm::ResolveRunArtifactAccessResponse* response)
{
    return artifactAccess.next().answer(context, response);
}

} // namespace tolvane::test
