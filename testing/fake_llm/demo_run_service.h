#pragma once

// The run service of the demo's node agent: every start or regeneration in a thread it knows
// streams the demo answer (demo_run_script.h). In the demo thread the first watch of a run drops
// after a few events and the second skips a sequence, so the client replays the run's snapshot;
// later watches, and every watch of another thread, stream to the end. The agent task's runs and
// runs asked to wait for approval have their workspace, plan, cost and approval answered by the
// demo's run workspace (demo_run_workspace.h).
//
//   DemoConversationStore store;
//   DemoRunService runs(store, std::chrono::milliseconds(60));   // 0 in tests
//   server.addService(&runs);

#include "testing/fake_llm/demo_conversation_store.h"
#include "testing/fake_llm/demo_files.h"
#include "testing/fake_llm/demo_run_workspace.h"

#include "brivanta/facade/llm/runs.grpc.pb.h"

#include <chrono>
#include <atomic>
#include <functional>
#include <string>

namespace tolvane::test {

class DemoRunService final : public llm::RunService::Service {
public:
    static constexpr std::size_t kMaxAttachmentBytes = 64 * 1024 * 1024;

    // The first watch ends with UNAVAILABLE after this many events.
    static constexpr std::int64_t kDropAfter = 5;

    DemoRunService(DemoConversationStore& store, std::chrono::milliseconds eventInterval)
        : store_(store), eventInterval_(eventInterval)
    {
    }

    grpc::Status StartRun(grpc::ServerContext* context, const llm::StartRunRequest* request,
        llm::StartRunResponse* response) override;
    grpc::Status RegenerateRun(grpc::ServerContext* context, const llm::RegenerateRunRequest* request,
        llm::StartRunResponse* response) override;
    grpc::Status CancelRun(grpc::ServerContext* context, const llm::CancelRunRequest* request,
        llm::CancelRunResponse* response) override;
    grpc::Status GetRunSkillSecretRequirements(grpc::ServerContext* context,
        const llm::GetRunSkillSecretRequirementsRequest* request,
        llm::GetRunSkillSecretRequirementsResponse* response) override;
    grpc::Status GetRun(grpc::ServerContext* context, const llm::GetRunRequest* request,
        llm::GetRunResponse* response) override;
    grpc::Status ListRuns(grpc::ServerContext* context, const llm::ListRunsRequest* request,
        llm::ListRunsResponse* response) override;
    grpc::Status GetRunSnapshot(grpc::ServerContext* context, const llm::GetRunSnapshotRequest* request,
        grpc::ServerWriter<llm::RunSnapshotFrame>* writer) override;
    grpc::Status WatchRun(grpc::ServerContext* context, const llm::WatchRunRequest* request,
        grpc::ServerWriter<llm::RunEvent>* writer) override;
    grpc::Status ListPendingRunApprovals(grpc::ServerContext* context,
        const llm::ListPendingRunApprovalsRequest* request, llm::ListPendingRunApprovalsResponse* response) override;
    grpc::Status ResolveRunApproval(grpc::ServerContext* context, const llm::ResolveRunApprovalRequest* request,
        llm::ResolveRunApprovalResponse* response) override;
    grpc::Status GetRunWorkspace(grpc::ServerContext* context, const llm::GetRunWorkspaceRequest* request,
        llm::GetRunWorkspaceResponse* response) override;
    grpc::Status GetRunPlanGraph(grpc::ServerContext* context, const llm::GetRunPlanGraphRequest* request,
        llm::GetRunPlanGraphResponse* response) override;
    grpc::Status ListRunPlanRevisions(grpc::ServerContext* context, const llm::ListRunPlanRevisionsRequest* request,
        llm::ListRunPlanRevisionsResponse* response) override;
    grpc::Status GetRunCostSummary(grpc::ServerContext* context, const llm::GetRunCostSummaryRequest* request,
        llm::GetRunCostSummaryResponse* response) override;
    grpc::Status GetRunRuntimeMetricsSummary(grpc::ServerContext* context,
        const llm::GetRunRuntimeMetricsSummaryRequest* request, llm::GetRunRuntimeMetricsSummaryResponse* response) override;
    // No guidance is ever given.
    grpc::Status ListRunGuidance(grpc::ServerContext* context, const llm::ListRunGuidanceRequest* request,
        llm::ListRunGuidanceResponse* response) override;
    grpc::Status ResolveRunArtifactAccess(grpc::ServerContext* context,
        const llm::ResolveRunArtifactAccessRequest* request, llm::ResolveRunArtifactAccessResponse* response) override;

    // A file the composer attaches, kept in the process as uploaded (at most kMaxAttachmentBytes,
    // its declared size and its bytes agreeing).
    grpc::Status UploadRunAttachment(grpc::ServerContext* context, grpc::ServerReader<llm::UploadRunAttachmentRequest>* reader,
        llm::UploadRunAttachmentResponse* response) override;
    // The events a run has had so far (all of them once it ended), after a sequence, a page at a time.
    grpc::Status ListRunEvents(grpc::ServerContext* context, const llm::ListRunEventsRequest* request,
        llm::ListRunEventsResponse* response) override;

    // The demo's model provider keeps no files: its policy allows none, its listing is empty and
    // a deletion finds nothing.
    grpc::Status GetProviderFilePolicy(grpc::ServerContext* context, const llm::ProviderFileRequest* request,
        llm::ProviderFilePolicy* response) override;
    grpc::Status ListProviderFiles(grpc::ServerContext* context, const llm::ProviderFileRequest* request,
        llm::ProviderFilePage* response) override;
    grpc::Status DeleteProviderFile(grpc::ServerContext* context, const llm::ProviderFileRequest* request,
        llm::ProviderFileDeleted* response) override;

    // A week of usage ending now.
    grpc::Status GetUsageAnalytics(grpc::ServerContext* context, const llm::GetUsageAnalyticsRequest* request,
        llm::GetUsageAnalyticsResponse* response) override;

    // The files the runs' artifacts name; none answers NOT_FOUND.
    const DemoRunFiles* files = nullptr;
    // The agent task's runs and the approvals; without it nothing waits for approval.
    DemoRunWorkspace* workspace = nullptr;
    // Whether a thread other than the demo thread and the agent task can run; without it none can.
    std::function<bool(const std::string& threadId)> knowsThread;

private:
    // Writes events after `after` up to `last` (all when -1), one interval apart; false when
    // the client went away.
    bool stream(grpc::ServerContext* context, grpc::ServerWriter<llm::RunEvent>* writer,
        const DemoConversationStore::DemoRun& run, std::int64_t after, std::int64_t skip, std::int64_t last);

    DemoConversationStore& store_;
    std::chrono::milliseconds eventInterval_;
    std::atomic<int> uploads_{0};
};

} // namespace tolvane::test
