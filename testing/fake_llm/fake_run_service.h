/*
 * Stands in for the run service in tests: a test loads replies into public queues, registers the
 * object with a gRPC server, and afterwards reads back the requests that arrived. Most RPCs have a
 * plain reply queue, and some of those also have a private request list read through a const
 * accessor. The workspace, plan graph and plan revision reads are forwarded inline to ScriptedCall
 * members, which take care of both replies and requests. gRPC runs handlers on its own threads
 * while the test thread scripts and inspects, so the request lists are declared beside a mutex.
 */
#pragma once

// The node agent's run service, scripted per test: each method answers from its queue in order.
// Uploads are collected frame by frame so tests can check the chunking.
//
//   FakeRunService runs;
//   server.addService(&runs);
//   runs.startRun.push(UnaryReply<llm::StartRunResponse>::success(reply));

#include "testing/fake_llm/scripted_call.h"
#include "testing/fake_node_agent/scripted_replies.h"

#include "brivanta/facade/llm/runs.grpc.pb.h"

#include <mutex>
#include <vector>

namespace tolvane::test {

namespace llm = brivanta::facade::llm;

// Extends the generated synchronous service base, so an RPC that has no override here falls
// through to the base, which answers UNIMPLEMENTED. gRPC does not take ownership of a registered
// service, so the object has to outlive the server it is added to.
class FakeRunService final : public llm::RunService::Service {
public:
    // A queue and its handler can differ only in the case of the first letter: startRun is what
    // the test fills, StartRun is what gRPC calls.
    ReplyQueue<UnaryReply<llm::StartRunResponse>> startRun;
    // A queue of its own although the reply type equals that of startRun, so the compiler will not
    // notice a reply pushed to the wrong one of the two.
    ReplyQueue<UnaryReply<llm::StartRunResponse>> regenerateRun;
    ReplyQueue<UnaryReply<llm::ResolveRunStartResponse>> resolveRunStart;
    ReplyQueue<UnaryReply<llm::CancelRunResponse>> cancelRun;
    ReplyQueue<UnaryReply<llm::GetRunSkillSecretRequirementsResponse>> skillSecretRequirements;
    ReplyQueue<UnaryReply<llm::UploadRunAttachmentResponse>> upload;
    // An entry scripts a whole stream, not one event. Two events meant for the same watch go into
    // one StreamScript; pushing two scripts queues two streams.
    ReplyQueue<StreamScript<llm::RunEvent>> watchRun;
    ReplyQueue<UnaryReply<llm::GetRunResponse>> getRun;
    ReplyQueue<UnaryReply<llm::ListRunsResponse>> listRuns;
    ReplyQueue<UnaryReply<llm::ListRunEventsResponse>> listRunEvents;
    ReplyQueue<StreamScript<llm::RunSnapshotFrame>> runSnapshot;
    ReplyQueue<UnaryReply<llm::ResolveRunArtifactAccessResponse>> artifactAccess;
    ReplyQueue<UnaryReply<llm::GuideRunResponse>> guideRun;
    // Shares GuideRunResponse with guideRun, so again only the member name separates run guidance
    // from sub-agent guidance.
    ReplyQueue<UnaryReply<llm::GuideRunResponse>> guideRunSubAgent;
    ReplyQueue<UnaryReply<llm::ListRunGuidanceResponse>> listRunGuidance;
    ReplyQueue<UnaryReply<llm::InterruptRunSubAgentResponse>> interruptRunSubAgent;
    ReplyQueue<UnaryReply<llm::GetRunCostSummaryResponse>> costSummary;
    ReplyQueue<UnaryReply<llm::GetRunRuntimeMetricsSummaryResponse>> runtimeMetrics;
    ReplyQueue<UnaryReply<llm::GetUsageAnalyticsResponse>> usageAnalytics;
    // The policy, listing and deletion queues differ in reply type, which tells them apart even
    // though their RPCs all take the same ProviderFileRequest.
    ReplyQueue<UnaryReply<llm::ProviderFilePolicy>> providerFilePolicy;
    ReplyQueue<UnaryReply<llm::ProviderFilePage>> providerFiles;
    ReplyQueue<UnaryReply<llm::ProviderFileDeleted>> providerFileDeleted;
    ReplyQueue<UnaryReply<llm::ListPendingRunApprovalsResponse>> pendingApprovals;
    ReplyQueue<UnaryReply<llm::ResolveRunApprovalResponse>> resolveApproval;

    // What reached the service, in order.
    std::vector<llm::StartRunRequest> startRequests() const;
    // The accessors return by value, so a test holds a copy that later calls cannot change; call
    // again to see newer requests.
    std::vector<llm::ListRunsRequest> listRunsRequests() const;
    // Holds one entry per streamed message, not per upload. The vector is flat, so the type marks
    // no boundary between one upload and the next.
    std::vector<llm::UploadRunAttachmentRequest> uploadFrames() const;
    std::vector<llm::GuideRunRequest> guideRequests() const;
    // Separate from guideRequests() because the message types differ, so the relative order of run
    // guidance and sub-agent guidance cannot be read from the two lists.
    std::vector<llm::GuideRunSubAgentRequest> subAgentGuideRequests() const;
    std::vector<llm::InterruptRunSubAgentRequest> interruptRequests() const;
    std::vector<llm::GetRunRuntimeMetricsSummaryRequest> metricsRequests() const;
    std::vector<llm::GetUsageAnalyticsRequest> usageRequests() const;
    // Policy, listing and deletion requests, in the order they arrived.
    std::vector<llm::ProviderFileRequest> providerFileRequests() const;
    // Watches, run look-ups and snapshots asked for, in order (see run_event_scripts.h for
    // scripting their answers).
    std::vector<llm::WatchRunRequest> watchRequests() const;
    std::vector<llm::GetRunRequest> getRunRequests() const;
    // Exposes only a number, although the private list behind snapshots is typed to hold whole
    // requests.
    int snapshotRequestCount() const;
    std::vector<llm::ResolveRunApprovalRequest> resolveApprovalRequests() const;

    grpc::Status StartRun(grpc::ServerContext* context, const llm::StartRunRequest* request,
        llm::StartRunResponse* response) override;
    // Takes its own request type, so a regeneration cannot show up in startRequests(), which holds
    // only StartRunRequest messages.
    grpc::Status RegenerateRun(grpc::ServerContext* context, const llm::RegenerateRunRequest* request,
        llm::StartRunResponse* response) override;
    grpc::Status ResolveRunStart(grpc::ServerContext* context,
        const llm::ResolveRunStartRequest* request, llm::ResolveRunStartResponse* response) override;
    grpc::Status CancelRun(grpc::ServerContext* context, const llm::CancelRunRequest* request,
        llm::CancelRunResponse* response) override;
    grpc::Status GetRunSkillSecretRequirements(grpc::ServerContext* context,
        const llm::GetRunSkillSecretRequirementsRequest* request,
        llm::GetRunSkillSecretRequirementsResponse* response) override;
    // Client streaming: frames are pulled from reader, whose Read returns false once the client
    // has finished writing or the call has broken, and the single response goes out after the
    // handler returns.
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
    // Server streaming: events go out through writer while the handler runs, and the returned
    // status ends the stream. In the synchronous API an open watch occupies a server thread for
    // that whole time.
    grpc::Status WatchRun(grpc::ServerContext* context, const llm::WatchRunRequest* request,
        grpc::ServerWriter<llm::RunEvent>* writer) override;
    grpc::Status ListPendingRunApprovals(grpc::ServerContext* context,
        const llm::ListPendingRunApprovalsRequest* request, llm::ListPendingRunApprovalsResponse* response) override;
    grpc::Status ResolveRunApproval(grpc::ServerContext* context, const llm::ResolveRunApprovalRequest* request,
        llm::ResolveRunApprovalResponse* response) override;
    grpc::Status GuideRun(grpc::ServerContext* context, const llm::GuideRunRequest* request,
        llm::GuideRunResponse* response) override;
    grpc::Status GuideRunSubAgent(grpc::ServerContext* context, const llm::GuideRunSubAgentRequest* request,
        llm::GuideRunResponse* response) override;
    grpc::Status ListRunGuidance(grpc::ServerContext* context, const llm::ListRunGuidanceRequest* request,
        llm::ListRunGuidanceResponse* response) override;
    grpc::Status InterruptRunSubAgent(grpc::ServerContext* context,
        const llm::InterruptRunSubAgentRequest* request, llm::InterruptRunSubAgentResponse* response) override;
    grpc::Status GetRunCostSummary(grpc::ServerContext* context, const llm::GetRunCostSummaryRequest* request,
        llm::GetRunCostSummaryResponse* response) override;
    grpc::Status GetRunRuntimeMetricsSummary(grpc::ServerContext* context,
        const llm::GetRunRuntimeMetricsSummaryRequest* request,
        llm::GetRunRuntimeMetricsSummaryResponse* response) override;
    grpc::Status GetUsageAnalytics(grpc::ServerContext* context, const llm::GetUsageAnalyticsRequest* request,
        llm::GetUsageAnalyticsResponse* response) override;
    grpc::Status GetProviderFilePolicy(grpc::ServerContext* context, const llm::ProviderFileRequest* request,
        llm::ProviderFilePolicy* response) override;
    grpc::Status ListProviderFiles(grpc::ServerContext* context, const llm::ProviderFileRequest* request,
        llm::ProviderFilePage* response) override;
    grpc::Status DeleteProviderFile(grpc::ServerContext* context, const llm::ProviderFileRequest* request,
        llm::ProviderFileDeleted* response) override;

    // The run workspace panel's reads; each keeps the requests it received.
    ScriptedCall<llm::GetRunWorkspaceRequest, llm::GetRunWorkspaceResponse> getRunWorkspace;
    ScriptedCall<llm::GetRunPlanGraphRequest, llm::GetRunPlanGraphResponse> getRunPlanGraph;
    ScriptedCall<llm::ListRunPlanRevisionsRequest, llm::ListRunPlanRevisionsResponse> listRunPlanRevisions;
    grpc::Status GetRunWorkspace(grpc::ServerContext* context, const llm::GetRunWorkspaceRequest* request,
        llm::GetRunWorkspaceResponse* response) override
    {
        // Neither mutex_ nor the request lists below are touched here; the status returned by
        // serve becomes the status of the RPC.
        return getRunWorkspace.serve(context, request, response);
    }
    grpc::Status GetRunPlanGraph(grpc::ServerContext* context, const llm::GetRunPlanGraphRequest* request,
        llm::GetRunPlanGraphResponse* response) override
    {
        return getRunPlanGraph.serve(context, request, response);
    }
    grpc::Status ListRunPlanRevisions(grpc::ServerContext* context, const llm::ListRunPlanRevisionsRequest* request,
        llm::ListRunPlanRevisionsResponse* response) override
    {
        return listRunPlanRevisions.serve(context, request, response);
    }

private:
    // Mutable so that const accessors can lock it. A std::mutex cannot be copied, so neither can
    // this service; share it by pointer or reference.
    mutable std::mutex mutex_;
    std::vector<llm::StartRunRequest> startRequests_;
    std::vector<llm::ListRunsRequest> listRunsRequests_;
    std::vector<llm::UploadRunAttachmentRequest> uploadFrames_;
    std::vector<llm::GuideRunRequest> guideRequests_;
    std::vector<llm::GuideRunSubAgentRequest> subAgentGuideRequests_;
    std::vector<llm::InterruptRunSubAgentRequest> interruptRequests_;
    std::vector<llm::GetRunRuntimeMetricsSummaryRequest> metricsRequests_;
    std::vector<llm::GetUsageAnalyticsRequest> usageRequests_;
    // One list for three RPCs, which keeps their mutual order but does not store which RPC an
    // entry came from.
    std::vector<llm::ProviderFileRequest> providerFileRequests_;
    std::vector<llm::WatchRunRequest> watchRequests_;
    std::vector<llm::GetRunRequest> getRunRequests_;
    std::vector<llm::GetRunSnapshotRequest> snapshotRequests_;
    std::vector<llm::ResolveRunApprovalRequest> resolveApprovalRequests_;
};

} // namespace tolvane::test
