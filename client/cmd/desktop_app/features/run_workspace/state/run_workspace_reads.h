#pragma once

// Every node-agent read behind the run workspace's providers, as one set of functions: the
// production set goes through the chat engine's services, tests put scripted ones in its place.
//
//   const auto& reads = ref.read(runWorkspaceReadsProvider);
//   QCoro::Task<RunWorkspace> load = reads->workspace(runId);

#include "features/chat/domain/run_approval.h"
#include "features/chat/domain/run_info.h"
#include "features/chat/engine/event_stream.h"
#include "features/chat/engine/run_watch_signal.h"
#include "features/chat/operations/project_memory.h"
#include "features/chat/operations/run_cost_summary.h"
#include "features/chat/operations/run_plan.h"
#include "features/chat/operations/run_workspace.h"
#include "features/run_workspace/state/run_list_authority.h"

#include "core/state/provider.h"

#include "brivanta/facade/llm/connectors.pb.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <vector>

namespace tolvane {

class RunProjectCatalogGateway;

struct RunWorkspaceReads {
    template <typename T, typename... A>
    using Read = std::function<QCoro::Task<T>(A...)>;

    static constexpr int kRunPageSize = 20;

    // The runs of the authority's thread, in the node agent's order.
    Read<std::vector<RunInfo>, RunListAuthority> listRuns;
    Read<RunWorkspace, QString> workspace;
    Read<RunPlan, QString> plan;
    Read<RunCostSummary, QString> cost;
    Read<std::vector<llm::ConnectorActionAuditRecord>, QString> connectorActions;
    Read<std::vector<RunPlanRevisionSummary>, QString> planRevisions;
    // By project id.
    Read<std::vector<RunApproval>, QString> pendingApprovals;
    Read<std::vector<ProjectMemory>, QString> memoryCandidates;
    Read<ProjectConceptGraph, QString> conceptGraph;
    // By thread id.
    Read<llm::RunRuntimeMetricsSummary, QString> runtimeMetrics;
    std::function<EventStream<RunWatchSignal>(QString runId)> watchRun;
};

// Through LLMGrpcService::instance() and the connector gateway.
extern const Provider<std::shared_ptr<const RunWorkspaceReads>> runWorkspaceReadsProvider;
extern const Provider<std::shared_ptr<RunProjectCatalogGateway>> runProjectCatalogGatewayProvider;

} // namespace tolvane
