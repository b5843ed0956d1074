/*
 * Fills a RunWorkspaceReads with lambdas that forward to the agent's services or, for connector
 * actions, to the connector gateway. Each lambda converts its id to a std::string and hands back
 * the task or stream it gets, so errors and results reach the caller through that. The agent is
 * looked up again on each call, while the connector gateway is fetched once, when the provider
 * builds the set. A second provider builds the project catalogue's gateway from the project and
 * thread gateways.
 */
#include "features/run_workspace/state/run_workspace_reads.h"

#include "features/chat/engine/llm_approval_service.h"
#include "features/chat/engine/llm_gateway_providers.h"
#include "features/chat/engine/llm_grpc_service.h"
#include "features/chat/engine/llm_watch_service.h"
#include "features/chat/operations/connector_gateway.h"
#include "features/chat/operations/llm_metrics_service.h"
#include "features/chat/operations/llm_workspace_service.h"
#include "features/chat/operations/project_memory_service.h"
#include "features/run_workspace/state/run_project_catalog.h"

#include "core/state/ref.h"

namespace tolvane {

namespace {

LLMGrpcService& agent()
{
    return LLMGrpcService::instance();
}

// Unwraps the gateway's response into a plain vector, so this read has the same shape as the
// others; no records give an empty vector. runId is taken by value because the coroutine keeps its
// own copy across the await.
QCoro::Task<std::vector<llm::ConnectorActionAuditRecord>> listConnectorActions(ConnectorGateway* gateway, QString runId)
{
    QCoro::Task<llm::ListConnectorActionsResponse> call = gateway->listActions(runId.toStdString());
    const llm::ListConnectorActionsResponse reply = co_await call;
    co_return std::vector<llm::ConnectorActionAuditRecord>(reply.records().begin(), reply.records().end());
}

} // namespace

const Provider<std::shared_ptr<const RunWorkspaceReads>> runWorkspaceReadsProvider{
    "runWorkspaceReadsProvider",
    [](Ref& ref) -> std::shared_ptr<const RunWorkspaceReads> {
        // The raw pointer is captured by the connectorActions lambda below, so the gateway has to
        // stay alive as long as anyone can call that read.
        ConnectorGateway* connectors = ref.read(connectorGatewayProvider);
        auto reads = std::make_shared<RunWorkspaceReads>();
        reads->listRuns = [](RunListAuthority authority) {
            // Of the authority only the thread id goes into the call, with a page size of 20.
            return agent().workspace().listRuns(authority.threadId.toStdString(), RunWorkspaceReads::kRunPageSize);
        };
        reads->workspace = [](QString runId) { return agent().workspace().getRunWorkspace(runId.toStdString()); };
        reads->plan = [](QString runId) { return agent().workspace().getRunPlan(runId.toStdString()); };
        reads->cost = [](QString runId) { return agent().metrics().getRunCostSummary(runId.toStdString()); };
        reads->connectorActions = [connectors](QString runId) { return listConnectorActions(connectors, runId); };
        reads->planRevisions = [](QString runId) {
            return agent().workspace().listRunPlanRevisions(runId.toStdString());
        };
        reads->pendingApprovals = [](QString projectId) {
            return agent().approvals().listPendingRunApprovals(projectId.toStdString());
        };
        reads->memoryCandidates = [](QString projectId) {
            ProjectMemoryQuery query;
            // Restricts the query to memories at the candidate trust level.
            query.trustLevels = {ProjectMemoryTrust::candidate};
            return agent().memory().listProjectMemories(projectId.toStdString(), query);
        };
        reads->conceptGraph = [](QString projectId) {
            return agent().memory().getProjectConceptGraph(projectId.toStdString());
        };
        reads->runtimeMetrics = [](QString threadId) {
            return agent().metrics().getRunRuntimeMetricsSummary(threadId.toStdString());
        };
        reads->watchRun = [](QString runId) { return agent().watch().watchRun(runId.toStdString()); };
        return reads;
    },
    {&connectorGatewayProvider}};

const Provider<std::shared_ptr<RunProjectCatalogGateway>> runProjectCatalogGatewayProvider{
    "runProjectCatalogGatewayProvider",
    [](Ref& ref) -> std::shared_ptr<RunProjectCatalogGateway> {
        // Both gateways are dereferenced here, so neither provider may yield null.
        return std::make_shared<GrpcRunProjectCatalogGateway>(*ref.read(projectGatewayProvider),
                                                              *ref.read(threadGatewayProvider));
    },
    {&projectGatewayProvider, &threadGatewayProvider}};

} // namespace tolvane
