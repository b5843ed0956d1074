#pragma once

// The run workspace of the demo's agent project: every run of its task plans three steps, starts
// two sub-agents and stops at an agent-step approval until the user decides. Approved, the run
// goes on and answers as the conversation demo does; rejected, it is cancelled. A run of any other
// thread whose question asks for approval (asksForApproval) stops the same way before its web
// search, without sub-agents or plan. While a run waits for the decision its record reads
// WAITING_USER; a rejection stops it with the rejection as the reason. Every run's workspace
// lists the tool calls it has streamed so far. The demo's run service answers the workspace, plan, plan
// history, cost, metrics, guidance and pending approvals from here; the project's goal list holds
// one goal, every run has sealed execution routes, the connector settings find two accounts
// (demo_connectors.h), and the panel's other reads (connector actions, project memory and
// concepts) answer empty lists.
//
//   DemoRunWorkspace workspace(store);          // before the first run starts
//   workspace.projectOf = [&](const std::string& threadId) { return ...; };
//   runs.workspace = &workspace;
//   workspace.answerMemoryReads(projects);
//   workspace.addTo(server);                    // the goal and connector services
//   server.replaceService(&services.executionRoutes, &workspace.routes);

#include "testing/fake_llm/demo_conversation_store.h"
#include "testing/fake_llm/fake_connector_browser_service.h"
#include "testing/fake_llm/fake_goal_service.h"
#include "testing/fake_llm/fake_project_service.h"
#include "testing/fake_llm/sealed_execution_route_service.h"

#include "brivanta/facade/llm/plan_graph.pb.h"
#include "brivanta/facade/llm/projects.pb.h"

#include <grpcpp/server_context.h>
#include <grpcpp/support/status.h>

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <mutex>
#include <string>
#include <vector>

namespace tolvane::test {

class FakeNodeAgentServer;

inline constexpr const char* kDemoAgentProjectId = "demo-agent";
inline constexpr const char* kDemoAgentThreadId = "demo-agent-thread";

class DemoRunWorkspace {
public:
    // Shapes the events of the runs `store` starts in the agent task from now on.
    explicit DemoRunWorkspace(DemoConversationStore& store);

    static llm::Project project();
    static llm::Thread task();
    static bool covers(const std::string& threadId) { return threadId == kDemoAgentThreadId; }
    // A question that names an approval ("审批", "批准", "approve", "approval") makes its run wait for one.
    static bool asksForApproval(const std::string& question);

    // The project of a thread, which its approvals belong to; called under the store's lock.
    std::function<std::string(const std::string& threadId)> projectOf;

    void addTo(FakeNodeAgentServer& server);
    // Empty project memory and concept graph for every project.
    static void answerMemoryReads(FakeProjectService& projects);

    // Called by a watch before it writes `event`: when an earlier event of the run asked for
    // approval, waits until the approval is decided (a rejection cancels the run) or the run is
    // cancelled. Asked before each event, so a watch opened after the asking event, also by a
    // restarted agent, waits as well. False when the client went away.
    bool holdBefore(grpc::ServerContext* context, const llm::RunEvent& event);
    // A run stopped while it waits takes its approval with it, whether or not a watch streams it.
    void cancelWaiting(const std::string& runId);

    // Reads the approvals `file` holds (nothing when it does not exist) and writes every later
    // change there, so a restarted agent still waits for, or remembers, each decision.
    void keepIn(const std::filesystem::path& file);

    grpc::Status workspace(const llm::GetRunWorkspaceRequest& request, llm::GetRunWorkspaceResponse* reply) const;
    grpc::Status plan(const llm::GetRunPlanGraphRequest& request, llm::GetRunPlanGraphResponse* reply) const;
    grpc::Status planRevisions(const llm::ListRunPlanRevisionsRequest& request,
        llm::ListRunPlanRevisionsResponse* reply) const;
    grpc::Status cost(const llm::GetRunCostSummaryRequest& request, llm::GetRunCostSummaryResponse* reply) const;
    grpc::Status pendingApprovals(const llm::ListPendingRunApprovalsRequest& request,
        llm::ListPendingRunApprovalsResponse* reply) const;
    grpc::Status resolve(const llm::ResolveRunApprovalRequest& request, llm::ResolveRunApprovalResponse* reply);
    // Totals over the thread's finished runs.
    grpc::Status metrics(const llm::GetRunRuntimeMetricsSummaryRequest& request,
        llm::GetRunRuntimeMetricsSummaryResponse* reply) const;

    FakeGoalService goals;
    FakeConnectorBrowserService connectors;
    SealedExecutionRouteService routes;

private:
    // How far a run of the agent task has come.
    enum class Stage { working, awaitingApproval, approved, rejected, finished };

    void shape(const llm::Run& run, const std::string& question, std::vector<llm::RunEvent>& events);
    Stage stageOf(const std::string& runId) const;
    // A run of the agent task, with sub-agents, plan and cost.
    bool agentRun(const std::string& runId) const;
    std::optional<llm::RunApproval> approvalOf(const std::string& runId) const;

    DemoConversationStore& store_;
    mutable std::mutex mutex_;
    std::condition_variable decided_;
    struct AskedApproval {
        llm::RunApproval approval;
        // The event that asks for it.
        std::int64_t sequence = 0;
        bool agentTask = false;
    };
    // By run id: the approval each run of the agent task, or that asked for one, asks for.
    std::map<std::string, AskedApproval> approvals_;
    std::filesystem::path keptFile_;

    // Under mutex_.
    void save() const;
};

} // namespace tolvane::test
