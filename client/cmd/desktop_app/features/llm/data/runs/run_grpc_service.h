#pragma once

// The node agent's run service: starting, regenerating, settling and cancelling runs, uploading
// their attachments and listing the skill secrets that a regeneration needs.
//
//   auto request = RunStartRequests::startRun(chat, RunStartRequests::newRequestId(),
//       RunInputContexts::typed());
//   llm::StartRunResponse started = co_await RunGrpcService::instance().startRun(request);
//
// Failed calls throw GrpcPublicFailure; replies that count as failed throw CommonPublicFailure.

#include "features/llm/data/runs/attachment_upload_frames.h"
#include "features/llm/data/runs/run_artifact_paths.h"
#include "features/llm/data/runs/run_snapshot_assembler.h"
#include "features/llm/data/runs/run_start_requests.h"

#include "features/llm/data/common/agent_facade_service.h"

#include "core/grpc/stream_call.h"
#include "core/services/capability_routing_scope.h"

#include "brivanta/facade/llm/runs.pb.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>
#include <cstdint>
#include <string>
#include <vector>

namespace tolvane {

namespace llm = brivanta::facade::llm;

// The calls that send the request and check the reply, nothing more: one row each
// (see TOLVANE_LLM_DECLARE_CALL).
#define TOLVANE_RUN_CALLS(CALL)                                                                                                                                                      \
    CALL(getRunWorkspace, GetRunWorkspace, GetRunWorkspaceRequest, GetRunWorkspaceResponse, kDefaultTimeout, Checked)                                                                \
    CALL(guideRun, GuideRun, GuideRunRequest, GuideRunResponse, kDefaultTimeout, Requiring, has_guidance)                                                                            \
    CALL(guideRunSubAgent, GuideRunSubAgent, GuideRunSubAgentRequest, GuideRunResponse, kDefaultTimeout, Requiring, has_guidance)                                                    \
    CALL(interruptRunSubAgent, InterruptRunSubAgent, InterruptRunSubAgentRequest, InterruptRunSubAgentResponse, kDefaultTimeout, Requiring, has_sub_agent)                           \
    CALL(listRunGuidance, ListRunGuidance, ListRunGuidanceRequest, ListRunGuidanceResponse, kDefaultTimeout, Checked)                                                                \
    CALL(getRunCostSummary, GetRunCostSummary, GetRunCostSummaryRequest, GetRunCostSummaryResponse, kDefaultTimeout, Requiring, has_summary)                                         \
    CALL(getRunRuntimeMetricsSummary, GetRunRuntimeMetricsSummary, GetRunRuntimeMetricsSummaryRequest, GetRunRuntimeMetricsSummaryResponse, kDefaultTimeout, Requiring, has_summary) \
    CALL(getUsageAnalytics, GetUsageAnalytics, GetUsageAnalyticsRequest, GetUsageAnalyticsResponse, kDefaultTimeout, Requiring, has_summary)                                         \
    CALL(listProviderFiles, ListProviderFiles, ProviderFileRequest, ProviderFilePage, kDefaultTimeout, Checked)                                                                      \
    CALL(getProviderFilePolicy, GetProviderFilePolicy, ProviderFileRequest, ProviderFilePolicy, kDefaultTimeout, Checked)

class RunGrpcService : public AgentFacadeService {
public:
    static constexpr std::chrono::seconds kStartTimeout{15};
    static constexpr std::chrono::seconds kStartWithAttachmentsTimeout{600};
    static constexpr std::chrono::seconds kUploadTimeout{600};

    static RunGrpcService& instance();
    using AgentFacadeService::AgentFacadeService;

    // The reply is returned only with a run to follow. The request stays the caller's and must
    // outlive the call: its skill secrets are wiped there once the call has returned or failed.
    // A failed call throws GrpcError with its status unchanged: the caller decides by the status
    // whether the run may have started.
    QCoro::Task<llm::StartRunResponse> startRun(llm::StartRunRequest& request) const;
    QCoro::Task<llm::StartRunResponse> regenerateRun(llm::RegenerateRunRequest& request) const;
    // Nothing when the answer does not settle `start`; the caller keeps the start pending then.
    QCoro::Task<std::optional<llm::ResolveRunStartResponse>> resolveRunStart(PendingRunStart start) const;
    QCoro::Task<void> cancelRun(std::string runId) const;
    QCoro::Task<llm::GetRunSkillSecretRequirementsResponse> getRunSkillSecretRequirements(
        std::string sourceRunId) const;
    // Refuses an unusable source before anything is sent (LlmRequestError); returns the stored
    // attachment.
    QCoro::Task<llm::Attachment> uploadRunAttachment(AttachmentUploadSource source) const;

    static constexpr int kRunPageSize = 20;
    static constexpr int kRunEventPageSize = 500;

    // The run with this id; the reply's error when there is none.
    QCoro::Task<llm::Run> getRun(std::string runId,
        std::optional<std::chrono::milliseconds> timeout = std::nullopt) const;
    // The run that `start` created, or nothing when the node agent knows none that matches.
    QCoro::Task<std::optional<llm::Run>> findStartedRun(PendingRunStart start) const;
    // One page of a thread's runs, completed runs included; a failed page is the reply's failure.
    QCoro::Task<llm::ListRunsResponse> listRunsPage(std::string threadId, int pageSize, std::string pageToken,
        std::optional<std::chrono::milliseconds> timeout = std::nullopt) const;
    // Every page of a thread's runs; a failed page or a broken listing fails it whole.
    QCoro::Task<std::vector<llm::Run>> listRuns(std::string threadId, int pageSize = kRunPageSize) const;
    static constexpr int kSourceRunPageSize = 100;
    // The run that wrote the reply `assistantMessageId` (the source of a regeneration), or nothing.
    QCoro::Task<std::optional<llm::Run>> runOfReply(std::string threadId, std::string assistantMessageId) const;
    // The run's latest event sequence, paging from `cursor` (the expected sequence of guidance).
    QCoro::Task<std::int64_t> latestRunEventSequence(std::string runId, std::int64_t cursor) const;
    // A complete snapshot or a failure (LlmReplyError for a broken stream, else the mapped status).
    QCoro::Task<RunSnapshot> getRunSnapshot(std::string runId, std::int64_t lastAppliedSequence) const;
    static constexpr std::chrono::hours kRunStreamTimeout{3};
    // Events after `afterSequence`, for at most three hours; the handle cancels the watch when
    // destroyed.
    StreamCallPtr<llm::WatchRunRequest, llm::RunEvent> watchRun(std::string runId,
        std::int64_t afterSequence, StreamHandlers<llm::RunEvent> handlers) const;

    // The snapshot stream as the server sends it, frame by frame, for the caller to check.
    StreamCallPtr<llm::GetRunSnapshotRequest, llm::RunSnapshotFrame> openRunSnapshot(std::string runId,
        std::chrono::milliseconds timeout, StreamHandlers<llm::RunSnapshotFrame> handlers) const;

    static constexpr unsigned kPlanRevisionPageSize = 100;
    static constexpr std::chrono::seconds kPlanCallTimeout{15};

    // The current plan; a successful reply without a revision is a run without a plan. Both plan
    // calls refuse a blank run id (LlmRequestError) before anything is sent.
    QCoro::Task<llm::GetRunPlanGraphResponse> getRunPlanGraph(std::string runId) const;
    // The whole revision history, page by page until an empty page token.
    QCoro::Task<std::vector<llm::RunPlanRevision>> listRunPlanRevisions(std::string runId) const;

    // The approvals that wait in a project.
    QCoro::Task<std::vector<llm::RunApproval>> listPendingRunApprovals(std::string projectId) const;
    // Sends a decision built by RunApprovalResolutions; returns the approval after it.
    QCoro::Task<llm::RunApproval> resolveRunApproval(llm::ResolveRunApprovalRequest request) const;
    // The artifact's local path, re-resolved here: only an existing absolute path whose canonical
    // form is the path itself is returned (LlmReplyError otherwise), so the app never opens a
    // model-chosen path through a link or a relative step.
    QCoro::Task<QString> resolveRunArtifactAccess(std::string artifactId,
        llm::RunArtifactAccessTarget target) const;

    // Workspace, guidance, sub-agents, costs, metrics and provider files: one checked call each,
    // with the caller's deadline (30 s when none is given). Guidance, interruption, cost, metrics and
    // usage replies also need their result, and a deletion that deleted nothing fails; callers
    // use the reading methods further down, which build the requests.
    using Timeout = std::optional<std::chrono::milliseconds>;
    TOLVANE_RUN_CALLS(TOLVANE_LLM_DECLARE_CALL)
    QCoro::Task<llm::ProviderFileDeleted> deleteProviderFile(
        llm::ProviderFileRequest request, Timeout timeout = std::nullopt) const;

    static constexpr std::chrono::seconds kGuidanceTimeout{15};
    // Guidance of a live run: reads the run (its failure stops here), finds its newest event
    // sequence and sends the guidance with the run's version. Returns the recorded guidance.
    QCoro::Task<llm::RunGuidance> submitRunGuidance(std::string runId, QString text,
        std::vector<llm::Attachment> attachments, llm::RunGuidanceMode mode) const;
    QCoro::Task<std::vector<llm::RunGuidance>> runGuidance(std::string runId) const;
    // Requests from RunSubAgentRequestIds.
    QCoro::Task<llm::RunGuidance> guideSubAgent(llm::GuideRunSubAgentRequest request) const;
    QCoro::Task<llm::RunSubAgent> interruptSubAgent(llm::InterruptRunSubAgentRequest request) const;
    // The artifact's file through its resolved canonical path, never through a recorded path.
    QCoro::Task<RunArtifactLocation> resolveRunArtifactLocation(std::string artifactId) const;

    // Credits, metrics and usage: each counts only with its summary.
    QCoro::Task<llm::RunCostSummary> runCostSummary(std::string runId) const;
    // Refuses an empty thread id (LlmRequestError); no request is sent then.
    QCoro::Task<llm::RunRuntimeMetricsSummary> runtimeMetricsSummary(std::string threadId) const;
    // The period in the local time zone at the clock's current time; 7, 30 or 90 days only.
    QCoro::Task<llm::UsageAnalyticsSummary> usageAnalytics(std::uint32_t days) const;
    // The provider's file policy, only when it belongs to the current routing scope (LlmReplyError
    // otherwise).
    QCoro::Task<llm::ProviderFilePolicy> providerFilePolicy(std::string providerId,
        std::optional<CapabilityRoutingScope> currentScope) const;
    // Deletes through a request bound to the policy; a reply that deleted nothing is a failure.
    QCoro::Task<void> deleteProviderFileOf(llm::ProviderFilePolicy policy, std::string fileId) const;

    // Statuses after which a start may have taken effect although its reply was lost.
    static bool mayHaveStarted(grpc::StatusCode code);

protected:
    QString serviceName() const override { return QStringLiteral("RunGrpcService"); }

private:
    // Throws the public failure of a reply without a run to follow.
    llm::StartRunResponse requireRun(llm::StartRunResponse response) const;
};

} // namespace tolvane
