// The run workspace panel's records and reads: plan and workspace activity, the plan history
// pages, canonical run pages, and ids refused before any call.

#include "tests/features/chat/operations/operations_fixture.h"

#include "features/chat/operations/canonical_run_pages.h"
#include "features/chat/operations/llm_workspace_service.h"

#include "features/llm/data/common/llm_reply_error.h"
#include "features/llm/data/common/llm_request_error.h"

#include <map>

namespace tolvane {
namespace {

using testing::waitForTask;

// Builds a successful plan answer for run r1. The nodes are added in the order given, so a caller
// can send them in an order that differs from their display order and see what the record makes of
// it. The workspace read test queues the same answer as a service reply.
llm::GetRunPlanGraphResponse planAnswer(std::uint64_t revision, std::vector<std::pair<std::string, std::uint32_t>> nodes)
{
    llm::GetRunPlanGraphResponse answer;
    answer.set_success(true);
    auto* r = answer.mutable_revision();
    r->set_run_id("r1");
    r->set_revision(revision);
    // RunPlan::from must turn this number into the unspecified source instead of failing or
    // picking one of the known sources.
    r->set_source(static_cast<llm::PlanRevisionSource>(99));
    r->mutable_author()->set_kind(llm::PLAN_REVISION_AUTHOR_KIND_COLLABORATOR_THREAD);
    for (const auto& [id, order] : nodes) {
        auto* node = r->mutable_graph()->add_nodes();
        node->set_node_id(id);
        node->set_display_order(order);
        node->set_status(llm::PLAN_NODE_STATUS_WAITING_APPROVAL);
        node->mutable_assignment()->set_kind(llm::PLAN_EXECUTION_ASSIGNEE_KIND_COLLABORATOR_THREAD);
    }
    return answer;
}

TEST(RunPlanRecord, NodesByDisplayOrderAndActivity)
{
    // Sent as c(3), a(1), b(3), the nodes must come out as a, c, b: 1 goes first, and the two
    // nodes with order 3 stay as they were sent. A sort that isn't stable could swap c and b.
    const auto plan = RunPlan::from(planAnswer(2, {{"c", 3}, {"a", 1}, {"b", 3}}));
    ASSERT_EQ(plan.nodes.size(), 3u);
    EXPECT_EQ(plan.nodes[0].nodeId, "a");
    EXPECT_EQ(plan.nodes[1].nodeId, "c");   // equal orders keep the node agent's order
    EXPECT_EQ(plan.nodes[0].status, RunPlanNodeStatus::waitingApproval);
    EXPECT_EQ(plan.nodes[0].assigneeKind, RunPlanAssigneeKind::collaborator);
    EXPECT_EQ(plan.authorKind, RunPlanRevisionAuthorKind::collaborator);
    EXPECT_EQ(plan.source, RunPlanRevisionSource::unspecified);
    EXPECT_TRUE(plan.hasActivity());

    // Revision 0 means no activity, even though the plan has a node.
    EXPECT_FALSE(RunPlan::from(planAnswer(0, {{"a", 1}})).hasActivity());
    // A success without a revision message must still give a usable record: empty run id,
    // unspecified reconciliation and no activity.
    llm::GetRunPlanGraphResponse noRevision;
    noRevision.set_success(true);
    const auto empty = RunPlan::from(noRevision);
    EXPECT_FALSE(empty.hasActivity());
    EXPECT_EQ(empty.reconciliation.status, RunPlanReconciliationStatus::unspecified);
    EXPECT_TRUE(empty.runId.isEmpty());
}

TEST(RunWorkspaceRecord, ActivityAndPendingApprovals)
{
    struct Case {
        const char* name;
        std::function<void(llm::GetRunWorkspaceResponse&)> fill;
        bool activity;
    };
    // The mutable_ and add_ calls create an empty message, and that presence alone is what counts:
    // an execution timing with no fields set is activity, while a run with only an id is not.
    const Case cases[] = {
        {"nothing", [](auto&) {}, false},
        {"a run without sources or timing", [](auto& a) { a.mutable_run()->set_run_id("r"); }, false},
        {"a run with a timing profile", [](auto& a) { a.mutable_run()->mutable_execution_timing(); }, true},
        {"a run with instruction sources", [](auto& a) { a.mutable_run()->add_instruction_sources(); }, true},
        {"only a context window", [](auto& a) { a.mutable_context_window(); }, true},
        {"one artifact", [](auto& a) { a.add_artifacts(); }, true},
    };
    for (const auto& c : cases) {
        // Each row starts from an empty answer, so the result can come only from what that row
        // fills in.
        llm::GetRunWorkspaceResponse answer;
        c.fill(answer);
        EXPECT_EQ(RunWorkspace::from(answer).hasActivity(), c.activity) << c.name;
    }

    llm::GetRunWorkspaceResponse answer;
    // The unspecified status sits between two pending ones, so the expected ap0 and ap2 show both
    // that the filter drops ap1 and that the remaining approvals keep their order.
    const llm::RunApprovalStatus statuses[] = {llm::RUN_APPROVAL_STATUS_PENDING, llm::RUN_APPROVAL_STATUS_UNSPECIFIED,
        llm::RUN_APPROVAL_STATUS_PENDING};
    int i = 0;
    for (const auto status : statuses) {
        auto* approval = answer.add_approvals();
        approval->set_approval_id("ap" + std::to_string(i++));
        approval->set_status(status);
    }
    const auto pending = RunWorkspace::from(answer).pendingApprovals();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].approvalId, "ap0");
    EXPECT_EQ(pending[1].approvalId, "ap2");
}

// Builds one page of a run listing. An empty next token marks the last page.
llm::ListRunsResponse runPage(std::initializer_list<const char*> runIds, const char* next)
{
    llm::ListRunsResponse page;
    page.set_success(true);
    for (const char* id : runIds)
        page.add_runs()->set_run_id(id);
    page.set_next_page_token(next);
    return page;
}

// Runs the page collection over a fixed set of pages, each stored under the token that asks for
// it, with the empty token for the first page. It returns "ok" or the text of the reply error, and
// ids is filled only when the whole collection succeeds.
std::string collect(std::map<std::string, llm::ListRunsResponse> pages, std::vector<std::string>* ids = nullptr)
{
    // The coroutine reads pages from the lambda's own capture, so fetch has to live until the task
    // is done; waiting for the task below ensures that. A token with no page makes at() throw
    // std::out_of_range, which is not caught here and so fails the test.
    auto fetch = [pages](const std::string& token) -> QCoro::Task<llm::ListRunsResponse> {
        co_return pages.at(token);
    };
    try {
        // The second callable takes a page and does nothing here, so each refusal seen by these
        // tests comes from the collection itself.
        const auto runs = waitForTask(collectCanonicalRunPages(fetch, [](const llm::ListRunsResponse&) {}));
        for (const auto& run : runs) {
            if (ids)
                ids->push_back(run.runId.toStdString());
        }
        return "ok";
    } catch (const LlmReplyError& error) {
        return error.what();
    }
}

TEST(CanonicalRunPages, CollectsOnceInOrderAndRefusesBrokenListings)
{
    std::vector<std::string> ids;
    // Run b is on both pages with the same content, so it is kept once, at the place where it was
    // first seen.
    EXPECT_EQ(collect({{"", runPage({"a", "b"}, "t1")}, {"t1", runPage({"b", "c"}, "")}}, &ids), "ok");
    EXPECT_EQ(ids, (std::vector<std::string>{"a", "b", "c"}));

    // The page fetched with t1 names t1 as the next one. Following it would ask for the same page
    // forever.
    EXPECT_EQ(collect({{"", runPage({"a"}, "t1")}, {"t1", runPage({"b"}, "t1")}}),
        "listRuns returned a non-advancing page token");
    EXPECT_EQ(collect({{"", runPage({" a"}, "")}}), "listRuns returned an invalid canonical run_id");
    // No page is stored under " t1", so this message can appear only if the token is refused
    // before it is used for a fetch.
    EXPECT_EQ(collect({{"", runPage({"a"}, " t1")}}), "listRuns returned a non-normalized page token");

    // A repeated run is accepted only when both copies agree. Here the first copy of a has the
    // default version 0 and the second has version 2.
    auto conflicting = runPage({"a"}, "");
    conflicting.mutable_runs(0)->set_version(2);
    EXPECT_EQ(collect({{"", runPage({"a"}, "t1")}, {"t1", conflicting}}),
        "listRuns returned conflicting snapshots for one run_id");
}

TEST_F(OperationsTest, RunsOfAThreadAreRunRecordsListedOnceAndABrokenListingKeepsNothing)
{
    LlmWorkspaceService service(channels);
    // Replies are queued and used up in order, so these two pages serve the single listRuns call
    // below.
    runs.listRuns.push(test::UnaryReply<llm::ListRunsResponse>::success(runPage({"a", "b"}, "t1")));
    runs.listRuns.push(test::UnaryReply<llm::ListRunsResponse>::success(runPage({"b", "c"}, "")));
    const auto listed = waitForTask(service.listRuns("thread-1", 20));
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[2].runId, "c");
    const auto asked = runs.listRunsRequests();
    ASSERT_EQ(asked.size(), 2u);
    // The follow-up request has to repeat the page size and the completed flag along with the
    // token, or the second page would belong to a different listing.
    EXPECT_EQ(asked[1].page_token(), "t1");
    EXPECT_EQ(asked[1].page_size(), 20);
    EXPECT_TRUE(asked[1].include_completed());
    EXPECT_TRUE(lastDeadlineIs("/brivanta.facade.llm.RunService/ListRuns", std::chrono::seconds(15)));

    runs.listRuns.push(test::UnaryReply<llm::ListRunsResponse>::success(runPage({"a"}, "t1")));
    runs.listRuns.push(test::UnaryReply<llm::ListRunsResponse>::success(runPage({"b"}, "t1")));
    // The first page was good, yet the caller gets the error and not the runs collected so far.
    EXPECT_EQ(failureOf<LlmReplyError>(service.listRuns("thread-1", 100)),
        "listRuns returned a non-advancing page token");
    // The call itself succeeds here and the error code is inside the reply, which must still reach
    // the caller as an exception.
    runs.listRuns.push(
        test::UnaryReply<llm::ListRunsResponse>::success(failedWith<llm::ListRunsResponse>(common::ERROR_CODE_NOT_FOUND)));
    EXPECT_THROW(waitForTask(service.listRuns("thread-1", 20)), CommonPublicFailure);

    llm::GetRunResponse found;
    found.set_success(true);
    found.mutable_run()->set_run_id("r1");
    runs.getRun.push(test::UnaryReply<llm::GetRunResponse>::success(found));
    const RunInfo run = waitForTask(service.getRunInfo("r1"));
    EXPECT_EQ(run.runId, "r1");
    EXPECT_TRUE(lastDeadlineIs("/brivanta.facade.llm.RunService/GetRun", std::chrono::seconds(15)));
}

TEST_F(OperationsTest, WorkspaceReadsOfARun)
{
    LlmWorkspaceService service(channels);
    struct Refusal {
        const char* name;
        // Holds a function rather than a task, so no read starts while the table is being built.
        std::function<QCoro::Task<void>()> call;
    };
    // The reads return different task types; this wraps each as a Task<void> so that one table can
    // hold them. The task is taken by value, which keeps it inside the coroutine while it is
    // awaited.
    auto discard = [](auto task) -> QCoro::Task<void> { co_await std::move(task); };
    // The name is also the exact error text expected. Ids made only of spaces are refused just
    // like the empty one.
    const Refusal refusals[] = {
        {"runId", [&] { return discard(service.listRunPlanRevisions("  ")); }},
        {"runId", [&] { return discard(service.getRunInfo("")); }},
        {"artifactId", [&] { return discard(service.resolveRunArtifactAccess(" ", false)); }},
    };
    for (const auto& r : refusals)
        EXPECT_EQ(failureOf<LlmRequestError>(r.call()), r.name);
    // This check has to come before the reads below, since those do reach the server.
    EXPECT_TRUE(server.calls().empty());

    // The history is asked for while the node agent hands out a next token.
    llm::ListRunPlanRevisionsResponse first;
    first.set_success(true);
    first.add_revisions()->set_revision(1);
    first.set_next_page_token("n1");
    auto second = first;
    second.mutable_revisions(0)->set_revision(2);
    second.clear_next_page_token();
    runs.listRunPlanRevisions.pushSuccess(first);
    runs.listRunPlanRevisions.pushSuccess(second);
    const auto history = waitForTask(service.listRunPlanRevisions("r1"));
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[1].revision, 2);
    EXPECT_EQ(runs.listRunPlanRevisions.requests().at(1).page_token(), "n1");
    // The caller passes no page size for the history, so 100 is the service's own choice.
    EXPECT_EQ(runs.listRunPlanRevisions.requests().at(0).page_size(), 100);
    // The same page is queued twice, so the request made with n1 is answered with n1 again and
    // must be refused.
    runs.listRunPlanRevisions.pushSuccess(first);
    runs.listRunPlanRevisions.pushSuccess(first);
    EXPECT_EQ(failureOf<LlmReplyError>(service.listRunPlanRevisions("r1")),
        "listRunPlanRevisions returned a repeated page token");

    runs.getRunPlanGraph.pushSuccess(planAnswer(1, {{"a", 1}}));
    EXPECT_TRUE(waitForTask(service.getRunPlan("r1")).hasActivity());
    EXPECT_TRUE(lastDeadlineIs("/brivanta.facade.llm.RunService/GetRunPlanGraph", std::chrono::seconds(15)));

    runs.getRunWorkspace.pushSuccess(failedWith<llm::GetRunWorkspaceResponse>(common::ERROR_CODE_NOT_FOUND));
    EXPECT_THROW(waitForTask(service.getRunWorkspace("r1")), CommonPublicFailure);
    // Unlike the error inside a reply above, this is a failed gRPC status, and it surfaces as a
    // different exception type.
    runs.getRunWorkspace.pushFailure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "down"));
    EXPECT_THROW(waitForTask(service.getRunWorkspace("r1")), GrpcPublicFailure);

    // A successful answer without a path is no answer.
    llm::ResolveRunArtifactAccessResponse noPath;
    noPath.set_success(true);
    runs.artifactAccess.push(test::UnaryReply<llm::ResolveRunArtifactAccessResponse>::success(noPath));
    EXPECT_THROW(waitForTask(service.resolveRunArtifactAccess("a1", true)), CommonPublicFailure);
}

} // namespace
} // namespace tolvane
