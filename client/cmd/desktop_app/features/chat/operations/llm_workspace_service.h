#pragma once

// The run workspace panel's reads and controls of one run: its workspace, plan and plan history,
// the runs of a thread, one run's record, guiding or interrupting a sub-agent, and where an
// artifact lies on disk.
//
//   RunPlan plan = co_await LLMGrpcService::instance().workspace().getRunPlan(runId);
//   if (plan.hasActivity()) ...

#include "features/chat/domain/run_info.h"
#include "features/chat/operations/run_plan.h"
#include "features/chat/operations/run_workspace.h"

#include "features/llm/data/runs/run_grpc_service.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace tolvane {

class LlmWorkspaceService {
public:
    static constexpr std::chrono::seconds kCallTimeout{15};

    explicit LlmWorkspaceService(const ChannelProvider& channels);

    QCoro::Task<RunWorkspace> getRunWorkspace(std::string runId);
    QCoro::Task<RunPlan> getRunPlan(std::string runId);
    // Every revision, page by page; a repeated page token fails the listing.
    QCoro::Task<std::vector<RunPlanRevisionSummary>> listRunPlanRevisions(std::string runId);
    // The thread's runs, each once; a listing that contradicts itself fails whole.
    QCoro::Task<std::vector<RunInfo>> listRuns(std::string threadId, int pageSize);
    QCoro::Task<RunInfo> getRunInfo(std::string runId);
    QCoro::Task<llm::RunSubAgent> interruptRunSubAgent(std::string requestId, std::string runId, std::string subAgentId);
    QCoro::Task<void> guideRunSubAgent(QString content, std::int64_t expectedRunVersion, std::string requestId,
        std::string runId, std::string subAgentId);
    // The canonical local path of the artifact, or of its folder.
    QCoro::Task<QString> resolveRunArtifactAccess(std::string artifactId, bool containingDirectory);

private:
    const ChannelProvider& channels_;
    RunGrpcService runs_;
};

} // namespace tolvane
