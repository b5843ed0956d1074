/*
 * Answers the run service's RPCs from one reply queue per method: unary and upload calls use
 * answer(), and the two server streams use play(). Handlers that log their request do so before
 * taking the next reply, so a client that has its answer can rely on the request being in the log.
 * One mutex guards all the logs, and it is released before a reply is given. The accessors return
 * copies made under that mutex, so a test may call them while RPCs are still running.
 */
#include "testing/fake_llm/fake_run_service.h"

namespace tolvane::test {

std::vector<llm::StartRunRequest> FakeRunService::startRequests() const
{
    std::lock_guard lock(mutex_);
    return startRequests_;
}

std::vector<llm::ListRunsRequest> FakeRunService::listRunsRequests() const
{
    std::lock_guard lock(mutex_);
    return listRunsRequests_;
}

// Frames of all uploads sit in one list in the order they were read, with no mark added for where
// one upload ends.
std::vector<llm::UploadRunAttachmentRequest> FakeRunService::uploadFrames() const
{
    std::lock_guard lock(mutex_);
    return uploadFrames_;
}

grpc::Status FakeRunService::StartRun(grpc::ServerContext* context,
    const llm::StartRunRequest* request, llm::StartRunResponse* response)
{
    {
        // The inner block ends the lock before the reply is given. Holding it longer would make
        // every accessor and every other logging handler wait for this answer.
        std::lock_guard lock(mutex_);
        startRequests_.push_back(*request);
    }
    return startRun.next().answer(context, response);
}

// Uses a queue separate from startRun although both return a StartRunResponse, so a reply queued
// for one does not serve the other. The request is not kept.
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
    // Read() blocks for the next frame and returns false once the client has finished sending or
    // the call is broken. The lock is taken inside the loop, for each frame, so a slow upload does
    // not hold up the other handlers.
    while (reader->Read(&frame)) {
        std::lock_guard lock(mutex_);
        uploadFrames_.push_back(frame);
    }
    // Taken only after the last frame, so even a scripted failure arrives once the whole upload
    // has been read.
    return upload.next().answer(context, response);
}

// Logged before the stream starts, so a test can see the watch request while events are still
// being sent.
grpc::Status FakeRunService::WatchRun(grpc::ServerContext* context, const llm::WatchRunRequest* request,
    grpc::ServerWriter<llm::RunEvent>* writer)
{
    {
        std::lock_guard lock(mutex_);
        watchRequests_.push_back(*request);
    }
    return watchRun.next().play(context, writer);
}

grpc::Status FakeRunService::GetRun(grpc::ServerContext* context, const llm::GetRunRequest* request,
    llm::GetRunResponse* response)
{
    {
        std::lock_guard lock(mutex_);
        getRunRequests_.push_back(*request);
    }
    return getRun.next().answer(context, response);
}

grpc::Status FakeRunService::ListRuns(grpc::ServerContext* context, const llm::ListRunsRequest* request,
    llm::ListRunsResponse* response)
{
    {
        std::lock_guard lock(mutex_);
        listRunsRequests_.push_back(*request);
    }
    return listRuns.next().answer(context, response);
}

grpc::Status FakeRunService::ListRunEvents(grpc::ServerContext* context,
    const llm::ListRunEventsRequest*, llm::ListRunEventsResponse* response)
{
    return listRunEvents.next().answer(context, response);
}

// A streaming call like WatchRun: the snapshot goes out as frames through the writer. Its log is
// exposed only as a number, by snapshotRequestCount().
grpc::Status FakeRunService::GetRunSnapshot(grpc::ServerContext* context,
    const llm::GetRunSnapshotRequest* request, grpc::ServerWriter<llm::RunSnapshotFrame>* writer)
{
    {
        std::lock_guard lock(mutex_);
        snapshotRequests_.push_back(*request);
    }
    return runSnapshot.next().play(context, writer);
}

grpc::Status FakeRunService::ResolveRunArtifactAccess(grpc::ServerContext* context,
    const llm::ResolveRunArtifactAccessRequest*, llm::ResolveRunArtifactAccessResponse* response)
{
    return artifactAccess.next().answer(context, response);
}

namespace {

// The return value is copied before the lock is destroyed, so no append can happen during the
// copy. Both helpers are declared here, so only the methods below can use them; those above lock
// by hand.
template <class Request>
std::vector<Request> copyOf(std::mutex& mutex, const std::vector<Request>& requests)
{
    std::lock_guard lock(mutex);
    return requests;
}

// Locks only for the append and has released the mutex on return, so callers can go straight on to
// the reply. It must not be called with the mutex already held, as std::mutex does not allow a
// second lock by the same thread.
template <class Request>
void keep(std::mutex& mutex, std::vector<Request>& requests, const Request& request)
{
    std::lock_guard lock(mutex);
    requests.push_back(request);
}

} // namespace

std::vector<llm::GuideRunRequest> FakeRunService::guideRequests() const
{
    return copyOf(mutex_, guideRequests_);
}

std::vector<llm::GuideRunSubAgentRequest> FakeRunService::subAgentGuideRequests() const
{
    return copyOf(mutex_, subAgentGuideRequests_);
}

std::vector<llm::InterruptRunSubAgentRequest> FakeRunService::interruptRequests() const
{
    return copyOf(mutex_, interruptRequests_);
}

std::vector<llm::GetRunRuntimeMetricsSummaryRequest> FakeRunService::metricsRequests() const
{
    return copyOf(mutex_, metricsRequests_);
}

std::vector<llm::GetUsageAnalyticsRequest> FakeRunService::usageRequests() const
{
    return copyOf(mutex_, usageRequests_);
}

// One log shared by the policy, list and delete handlers, which take the same request type.
// Entries are in arrival order and do not say which method received them, so a policy query
// followed by a delete shows up as two entries.
std::vector<llm::ProviderFileRequest> FakeRunService::providerFileRequests() const
{
    return copyOf(mutex_, providerFileRequests_);
}

grpc::Status FakeRunService::GuideRun(grpc::ServerContext* context, const llm::GuideRunRequest* request,
    llm::GuideRunResponse* response)
{
    keep(mutex_, guideRequests_, *request);
    return guideRun.next().answer(context, response);
}

// Shares its response type with GuideRun but has its own queue and log, so guidance to a sub-agent
// is not mistaken for guidance to the run.
grpc::Status FakeRunService::GuideRunSubAgent(grpc::ServerContext* context,
    const llm::GuideRunSubAgentRequest* request, llm::GuideRunResponse* response)
{
    keep(mutex_, subAgentGuideRequests_, *request);
    return guideRunSubAgent.next().answer(context, response);
}

// Answers from its own queue and does not reflect guidance sent through GuideRun; the request is
// not kept.
grpc::Status FakeRunService::ListRunGuidance(grpc::ServerContext* context,
    const llm::ListRunGuidanceRequest*, llm::ListRunGuidanceResponse* response)
{
    return listRunGuidance.next().answer(context, response);
}

grpc::Status FakeRunService::InterruptRunSubAgent(grpc::ServerContext* context,
    const llm::InterruptRunSubAgentRequest* request, llm::InterruptRunSubAgentResponse* response)
{
    keep(mutex_, interruptRequests_, *request);
    return interruptRunSubAgent.next().answer(context, response);
}

grpc::Status FakeRunService::GetRunCostSummary(grpc::ServerContext* context,
    const llm::GetRunCostSummaryRequest*, llm::GetRunCostSummaryResponse* response)
{
    return costSummary.next().answer(context, response);
}

grpc::Status FakeRunService::GetRunRuntimeMetricsSummary(grpc::ServerContext* context,
    const llm::GetRunRuntimeMetricsSummaryRequest* request, llm::GetRunRuntimeMetricsSummaryResponse* response)
{
    keep(mutex_, metricsRequests_, *request);
    return runtimeMetrics.next().answer(context, response);
}

grpc::Status FakeRunService::GetUsageAnalytics(grpc::ServerContext* context,
    const llm::GetUsageAnalyticsRequest* request, llm::GetUsageAnalyticsResponse* response)
{
    keep(mutex_, usageRequests_, *request);
    return usageAnalytics.next().answer(context, response);
}

grpc::Status FakeRunService::GetProviderFilePolicy(grpc::ServerContext* context,
    const llm::ProviderFileRequest* request, llm::ProviderFilePolicy* response)
{
    keep(mutex_, providerFileRequests_, *request);
    return providerFilePolicy.next().answer(context, response);
}

grpc::Status FakeRunService::ListProviderFiles(grpc::ServerContext* context,
    const llm::ProviderFileRequest* request, llm::ProviderFilePage* response)
{
    keep(mutex_, providerFileRequests_, *request);
    return providerFiles.next().answer(context, response);
}

// Deleting does not shorten what ListProviderFiles returns later, as that page comes from its own
// queue.
grpc::Status FakeRunService::DeleteProviderFile(grpc::ServerContext* context,
    const llm::ProviderFileRequest* request, llm::ProviderFileDeleted* response)
{
    keep(mutex_, providerFileRequests_, *request);
    return providerFileDeleted.next().answer(context, response);
}

std::vector<llm::WatchRunRequest> FakeRunService::watchRequests() const
{
    return copyOf(mutex_, watchRequests_);
}

std::vector<llm::GetRunRequest> FakeRunService::getRunRequests() const
{
    return copyOf(mutex_, getRunRequests_);
}

// Counts the snapshot calls received so far, including those whose stream is still being sent.
int FakeRunService::snapshotRequestCount() const
{
    std::lock_guard lock(mutex_);
    return static_cast<int>(snapshotRequests_.size());
}

// The request is dropped, and resolving an approval does not remove it from later replies: a test
// that expects it gone queues a list without it.
grpc::Status FakeRunService::ListPendingRunApprovals(grpc::ServerContext* context,
    const llm::ListPendingRunApprovalsRequest*, llm::ListPendingRunApprovalsResponse* response)
{
    return pendingApprovals.next().answer(context, response);
}

// Keeps the decision the client sent, while the resulting approval and status come from the queued
// reply and are not computed from the request.
grpc::Status FakeRunService::ResolveRunApproval(grpc::ServerContext* context,
    const llm::ResolveRunApprovalRequest* request, llm::ResolveRunApprovalResponse* response)
{
    keep(mutex_, resolveApprovalRequests_, *request);
    return resolveApproval.next().answer(context, response);
}

std::vector<llm::ResolveRunApprovalRequest> FakeRunService::resolveApprovalRequests() const
{
    return copyOf(mutex_, resolveApprovalRequests_);
}

} // namespace tolvane::test
