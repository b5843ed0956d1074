// The fake node agent's run workspace demo over the wire: a run of the agent task stops at its
// approval with the approval pending, its plan waiting and its cost reserved; approved it goes on
// to the end with its plan done, sub-agents finished and cost committed; rejected or stopped while
// it waits, it is cancelled.

#include "core/grpc/tls_channel.h"

#include "testing/fake_llm/demo_conversation.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"

#include <grpcpp/client_context.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace tolvane {
namespace {

namespace llm = brivanta::facade::llm;

class DemoRunWorkspaceTest : public ::testing::Test {
protected:
    DemoRunWorkspaceTest()
    {
        demo.addTo(server);
        server.start();
        const test::TestPki& pki = server.pki();
        runs = llm::RunService::NewStub(createTlsChannel(TlsChannelConfig{server.address(), pki.ca.certificatePem(),
            pki.client.certificate, pki.client.privateKey, server.authority()}));
    }

    llm::Run start()
    {
        grpc::ClientContext context;
        llm::StartRunRequest request;
        request.set_request_id("request-1");
        request.mutable_chat_request()->set_thread_id(test::kDemoAgentThreadId);
        request.mutable_chat_request()->set_user_message("整理一下资料");
        llm::StartRunResponse reply;
        EXPECT_TRUE(runs->StartRun(&context, request, &reply).ok());
        return reply.run();
    }

    // Reads the watch up to and including the first event of `type`.
    static std::vector<llm::RunEvent> readUntil(grpc::ClientReader<llm::RunEvent>& watch, llm::RunEventType type)
    {
        std::vector<llm::RunEvent> events;
        llm::RunEvent event;
        while (watch.Read(&event)) {
            events.push_back(event);
            if (event.type() == type)
                break;
        }
        return events;
    }

    template <class Request, class Reply>
    Reply call(grpc::Status (llm::RunService::Stub::*method)(grpc::ClientContext*, const Request&, Reply*),
        const Request& request)
    {
        grpc::ClientContext context;
        Reply reply;
        const grpc::Status status = (runs.get()->*method)(&context, request, &reply);
        EXPECT_TRUE(status.ok()) << status.error_message();
        EXPECT_TRUE(reply.success());
        return reply;
    }

    std::vector<llm::PlanNodeStatus> planOf(const std::string& runId)
    {
        llm::GetRunPlanGraphRequest request;
        request.set_run_id(runId);
        const auto reply = call(&llm::RunService::Stub::GetRunPlanGraph, request);
        std::vector<llm::PlanNodeStatus> statuses;
        for (const llm::PlanNode& node : reply.revision().graph().nodes())
            statuses.push_back(node.status());
        return statuses;
    }

    llm::RunCostSummary costOf(const std::string& runId)
    {
        llm::GetRunCostSummaryRequest request;
        request.set_run_id(runId);
        return call(&llm::RunService::Stub::GetRunCostSummary, request).summary();
    }

    std::vector<llm::RunApproval> pending()
    {
        llm::ListPendingRunApprovalsRequest request;
        request.set_project_id(test::kDemoAgentProjectId);
        const auto reply = call(&llm::RunService::Stub::ListPendingRunApprovals, request);
        return {reply.approvals().begin(), reply.approvals().end()};
    }

    llm::RunApproval decide(const llm::RunApproval& approval, llm::RunApprovalDecision decision)
    {
        llm::ResolveRunApprovalRequest request;
        request.set_approval_id(approval.approval_id());
        request.set_project_id(approval.project_id());
        request.set_run_id(approval.run_id());
        request.set_decision(decision);
        request.set_request_id("decision-1");
        return call(&llm::RunService::Stub::ResolveRunApproval, request).approval();
    }

    test::DemoConversation demo{std::chrono::milliseconds(0)};
    test::FakeNodeAgentServer server;
    std::unique_ptr<llm::RunService::Stub> runs;
};

TEST_F(DemoRunWorkspaceTest, ARunWaitsForItsApprovalAndGoesOnWhenApproved)
{
    const llm::Run run = start();
    grpc::ClientContext watching;
    llm::WatchRunRequest watchRequest;
    watchRequest.set_run_id(run.run_id());
    auto watch = runs->WatchRun(&watching, watchRequest);
    const auto before = readUntil(*watch, llm::RUN_EVENT_TYPE_APPROVAL_REQUESTED);
    ASSERT_FALSE(before.empty());
    ASSERT_EQ(before.back().type(), llm::RUN_EVENT_TYPE_APPROVAL_REQUESTED);
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(before[i].sequence(), std::int64_t(i) + 1) << "one watch streams every event in order";

    const auto asked = pending();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].run_id(), run.run_id());
    EXPECT_EQ(asked[0].type(), llm::RUN_APPROVAL_TYPE_AGENT_STEP);
    EXPECT_EQ(planOf(run.run_id()), (std::vector<llm::PlanNodeStatus>{llm::PLAN_NODE_STATUS_SUCCEEDED,
                                        llm::PLAN_NODE_STATUS_WAITING_APPROVAL, llm::PLAN_NODE_STATUS_PENDING}));
    EXPECT_EQ(costOf(run.run_id()).reserved_amount(), 12);

    EXPECT_EQ(decide(asked[0], llm::RUN_APPROVAL_DECISION_APPROVE).status(), llm::RUN_APPROVAL_STATUS_APPROVED);
    EXPECT_TRUE(pending().empty());
    const auto after = readUntil(*watch, llm::RUN_EVENT_TYPE_RUN_COMPLETED);
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.front().type(), llm::RUN_EVENT_TYPE_APPROVAL_RESOLVED);
    EXPECT_EQ(after.back().type(), llm::RUN_EVENT_TYPE_RUN_COMPLETED);
    EXPECT_TRUE(watch->Finish().ok());

    EXPECT_EQ(planOf(run.run_id()), std::vector<llm::PlanNodeStatus>(3, llm::PLAN_NODE_STATUS_SUCCEEDED));
    const llm::RunCostSummary cost = costOf(run.run_id());
    EXPECT_EQ(cost.committed_amount(), 12);
    EXPECT_EQ(cost.settlement_status(), llm::RUN_COST_SETTLEMENT_STATUS_COMMITTED);
    llm::GetRunWorkspaceRequest workspaceRequest;
    workspaceRequest.set_run_id(run.run_id());
    const auto workspace = call(&llm::RunService::Stub::GetRunWorkspace, workspaceRequest);
    EXPECT_EQ(workspace.run().status(), llm::RUN_STATUS_COMPLETED);
    ASSERT_EQ(workspace.sub_agents_size(), 2);
    for (const llm::RunSubAgent& agent : workspace.sub_agents())
        EXPECT_EQ(agent.status(), llm::RUN_SUB_AGENT_STATUS_COMPLETED) << agent.sub_agent_id();
    ASSERT_EQ(workspace.approvals_size(), 1);
    EXPECT_EQ(workspace.approvals(0).status(), llm::RUN_APPROVAL_STATUS_APPROVED);
}

TEST_F(DemoRunWorkspaceTest, ARejectedRunIsCancelledAndTheDemoThreadNeverWaits)
{
    const llm::Run run = start();
    grpc::ClientContext watching;
    llm::WatchRunRequest watchRequest;
    watchRequest.set_run_id(run.run_id());
    auto watch = runs->WatchRun(&watching, watchRequest);
    readUntil(*watch, llm::RUN_EVENT_TYPE_APPROVAL_REQUESTED);
    const auto asked = pending();
    ASSERT_EQ(asked.size(), 1u);

    EXPECT_EQ(decide(asked[0], llm::RUN_APPROVAL_DECISION_REJECT).status(), llm::RUN_APPROVAL_STATUS_REJECTED);
    const auto after = readUntil(*watch, llm::RUN_EVENT_TYPE_RUN_CANCELLED);
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.back().type(), llm::RUN_EVENT_TYPE_RUN_CANCELLED);
    EXPECT_EQ(planOf(run.run_id())[2], llm::PLAN_NODE_STATUS_SKIPPED);
    // A second decision finds nothing pending.
    grpc::ClientContext again;
    llm::ResolveRunApprovalRequest repeat;
    repeat.set_approval_id(asked[0].approval_id());
    repeat.set_run_id(run.run_id());
    llm::ResolveRunApprovalResponse refused;
    EXPECT_EQ(runs->ResolveRunApproval(&again, repeat, &refused).error_code(), grpc::StatusCode::NOT_FOUND);

    // The conversation demo's runs have no approval and no workspace beyond their record.
    const auto ordinary = demo.store.startRun(test::kDemoThreadId, "演示一下？");
    llm::GetRunWorkspaceRequest workspaceRequest;
    workspaceRequest.set_run_id(ordinary.run_id());
    const auto workspace = call(&llm::RunService::Stub::GetRunWorkspace, workspaceRequest);
    EXPECT_EQ(workspace.sub_agents_size(), 0);
    EXPECT_EQ(workspace.approvals_size(), 0);
    const auto kept = demo.store.run(ordinary.run_id());
    ASSERT_TRUE(kept);
    const auto& events = kept->events;
    EXPECT_TRUE(std::none_of(events.begin(), events.end(),
        [](const llm::RunEvent& event) { return event.type() == llm::RUN_EVENT_TYPE_APPROVAL_REQUESTED; }));
}

TEST_F(DemoRunWorkspaceTest, ARunStoppedWhileItWaitsIsCancelledWithItsApproval)
{
    const llm::Run run = start();
    grpc::ClientContext watching;
    llm::WatchRunRequest watchRequest;
    watchRequest.set_run_id(run.run_id());
    auto watch = runs->WatchRun(&watching, watchRequest);
    readUntil(*watch, llm::RUN_EVENT_TYPE_APPROVAL_REQUESTED);
    ASSERT_EQ(pending().size(), 1u);

    llm::CancelRunRequest cancel;
    cancel.set_run_id(run.run_id());
    call(&llm::RunService::Stub::CancelRun, cancel);
    const auto after = readUntil(*watch, llm::RUN_EVENT_TYPE_RUN_CANCELLED);
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.back().type(), llm::RUN_EVENT_TYPE_RUN_CANCELLED);
    EXPECT_TRUE(pending().empty());
    EXPECT_EQ(planOf(run.run_id())[1], llm::PLAN_NODE_STATUS_CANCELLED);
}

// A client that stops watching as it stops the run (it leaves the task, or its watch was already
// gone) still finds the run ended: cancelled for the reason asked, its approval no longer pending,
// and its answer in the thread, marked stopped.
TEST_F(DemoRunWorkspaceTest, ARunStoppedWithNoWatchOpenEndsAtTheStopAndKeepsItsAnswer)
{
    const llm::Run run = start();

    llm::CancelRunRequest cancel;
    cancel.set_run_id(run.run_id());
    call(&llm::RunService::Stub::CancelRun, cancel);

    llm::GetRunRequest get;
    get.set_run_id(run.run_id());
    const llm::Run ended = call(&llm::RunService::Stub::GetRun, get).run();
    EXPECT_EQ(ended.status(), llm::RUN_STATUS_CANCELLED);
    EXPECT_EQ(ended.termination().cancellation().reason(), llm::RUN_CANCELLATION_REASON_USER_REQUESTED);
    EXPECT_TRUE(pending().empty());
    const auto messages = demo.store.messages(test::kDemoAgentThreadId);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].message_id(), run.assistant_message_id());
    EXPECT_EQ(messages[1].status(), llm::CHAT_MESSAGE_STATUS_CANCELLED);
}

} // namespace
} // namespace tolvane
