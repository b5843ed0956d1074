// Which approvals the app decides, the request ids of its resolutions, and the run-wide approval.

#include "features/llm/data/common/llm_request_error.h"
#include "features/llm/data/runs/run_approval_resolutions.h"
#include "features/llm/data/runs/run_approval_rules.h"

#include "testing/fake_llm/trusted_approval_review.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace tolvane {
namespace {

using Decisions = std::vector<llm::RunApprovalDecision>;
// Checks which decisions are offered for an approval, how a resolution gets its request id, and
// what a run-wide approval covers. The tool cases begin with toolApproval(), which is complete,
// and each edits it to see whether approve and reject are still offered. A run-wide approval does
// not replace those checks: it applies to a tool request only if that request would pass them by
// itself.
const Decisions kApproveOrReject = {llm::RUN_APPROVAL_DECISION_APPROVE, llm::RUN_APPROVAL_DECISION_REJECT};

// The approval and its tool execution must name the same call, and the kind must not be 0. It
// comes back by value, so each test can spoil its own copy.
llm::RunApproval toolApproval()
{
    llm::RunApproval approval;
    approval.set_approval_id("a1");
    approval.set_run_id("run-1");
    approval.set_status(llm::RUN_APPROVAL_STATUS_PENDING);
    approval.set_type(llm::RUN_APPROVAL_TYPE_TOOL_EXECUTION);
    approval.set_related_tool_call_id("call-1");
    auto* tool = approval.mutable_tool_execution();
    tool->set_tool_call_id("call-1");
    tool->set_tool_name("shell");
    tool->set_approval_kind(1);
    tool->set_risk_level(llm::TOOL_RISK_LEVEL_HIGH);
    tool->set_call_source(static_cast<llm::ToolCallSource>(1));
    *tool->mutable_review() = test::trustedApprovalReview();
    return approval;
}

// One row of the table: change edits a fresh toolApproval(), and decidable says whether approve
// and reject are then offered or nothing at all.
struct ApprovalCase {
    const char* name;
    std::function<void(llm::RunApproval&)> change;
    bool decidable;
};

const ApprovalCase kToolCases[] = {
    {"complete", [](auto&) {}, true},
    {"other tool call", [](auto& a) { a.set_related_tool_call_id("call-2"); }, false},
    {"kind 0", [](auto& a) { a.mutable_tool_execution()->set_approval_kind(0); }, false},
    {"no review", [](auto& a) { a.mutable_tool_execution()->clear_review(); }, false},
    {"review not final", [](auto& a) {
         a.mutable_tool_execution()->mutable_review()->set_host_policy_final(false); }, false},
    {"raw values included", [](auto& a) {
         a.mutable_tool_execution()->mutable_review()->mutable_parameter_safety()->set_raw_values_excluded(false); }, false},
    {"not applicable with counts", [](auto& a) {
         // Only the validation kind changes. The rest of the shared review's parameter safety
         // stays as it was, and that combination is refused.
         auto* s = a.mutable_tool_execution()->mutable_review()->mutable_parameter_safety();
         s->set_validation_kind(llm::RUN_APPROVAL_PARAMETER_VALIDATION_KIND_NOT_APPLICABLE); }, false},
    {"history counts without a latest decision", [](auto& a) {
         // A past approval is counted, but nothing says what the latest decision was or when. The
         // next row adds both to the same count and is accepted.
         a.mutable_tool_execution()->mutable_review()->mutable_history_evidence()->set_approved_count(1); }, false},
    {"history counts with a latest decision", [](auto& a) {
         auto* h = a.mutable_tool_execution()->mutable_review()->mutable_history_evidence();
         h->set_approved_count(1);
         h->set_latest_decision(llm::RUN_APPROVAL_HISTORY_DECISION_APPROVED);
         h->mutable_latest_resolved_at()->set_seconds(1); }, true},
    {"observation limit 101", [](auto& a) {
         a.mutable_tool_execution()->mutable_review()->mutable_history_evidence()->set_observation_limit(101); }, false},
    {"egress without a complete request", [](auto& a) {
         // The tool name alone puts the approval under the egress rules, and no egress message is
         // set here.
         a.mutable_tool_execution()->set_tool_name("managed_rag_remote_inference"); }, false},
};

class ToolApproval : public ::testing::TestWithParam<ApprovalCase> {};

TEST_P(ToolApproval, IsDecidedOnlyWhenBoundToOneAction)
{
    auto approval = toolApproval();
    GetParam().change(approval);
    // The empty second argument means no current scope. Ordinary tool approvals do not need one;
    // only egress does.
    const auto offered = RunApprovalRules::offeredDecisions(approval, {});
    // An approval that is not bound offers an empty list, not a lone reject. The comparison also
    // fixes the order, approve before reject.
    EXPECT_EQ(offered, GetParam().decidable ? kApproveOrReject : Decisions{});
}

// Test names may not contain spaces, so the row index is used instead of the row's name:
// "observation limit 101" runs as case9. A row inserted in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Cases, ToolApproval, ::testing::ValuesIn(kToolCases),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Starts from a change set with one access and a full digest, then breaks one of these in a
// separate copy each time.
TEST(RunApprovalRules, FileChangesNeedADigestAndDistinctWorkspaceAccesses)
{
    llm::RunApproval approval;
    approval.set_type(llm::RUN_APPROVAL_TYPE_FILE_CHANGES);
    auto* changes = approval.mutable_file_changes();
    changes->set_review_sha256(std::string(32, 'd'));
    changes->set_total_files(2);
    auto* access = changes->add_required_accesses()->mutable_file_system();
    access->set_scope(llm::AGENT_FILE_SYSTEM_SCOPE_PROJECT_WORKSPACE);
    access->set_operation(static_cast<llm::AgentFileSystemOperation>(1));
    EXPECT_TRUE(RunApprovalRules::isBound(approval));

    // The same access is listed a second time. It is read from the original, so growing the copy's
    // list cannot disturb its source.
    auto twice = approval;
    *twice.mutable_file_changes()->add_required_accesses() = changes->required_accesses(0);
    EXPECT_FALSE(RunApprovalRules::isBound(twice));
    auto shortDigest = approval;
    // 31 bytes is one short of a SHA-256 digest.
    shortDigest.mutable_file_changes()->set_review_sha256(std::string(31, 'd'));
    EXPECT_FALSE(RunApprovalRules::isBound(shortDigest));
}

TEST(RunApprovalRules, CostApprovalIsOfferedOnlyWithEnoughBalance)
{
    llm::RunApproval approval;
    approval.set_type(llm::RUN_APPROVAL_TYPE_RUN_COST);
    // Without a quote there is nothing to weigh against the balance, so rejecting is the only
    // choice left.
    EXPECT_EQ(RunApprovalRules::offeredDecisions(approval, {}), Decisions{llm::RUN_APPROVAL_DECISION_REJECT});
    approval.mutable_cost_quote()->set_total_amount(10);
    // A balance equal to the total is enough: 10 against 10 offers both decisions.
    approval.mutable_cost_quote()->set_available_balance(10);
    EXPECT_EQ(RunApprovalRules::offeredDecisions(approval, {}), kApproveOrReject);
    // The quote is still present, but it has no effect on a manual approval, for which the app
    // offers nothing.
    approval.set_type(llm::RUN_APPROVAL_TYPE_MANUAL);
    EXPECT_TRUE(RunApprovalRules::offeredDecisions(approval, {}).empty());
}

llm::RunApprovalAnswer answer(const char* questionId, const char* text)
{
    llm::RunApprovalAnswer a;
    a.set_question_id(questionId);
    a.mutable_value()->set_text(text);
    return a;
}

// All builds go through one object and one approval, so a changed request id can only come from
// the decision or the answers.
TEST(RunApprovalResolutions, TheSameResolutionKeepsItsRequestId)
{
    auto approval = toolApproval();
    approval.set_type(llm::RUN_APPROVAL_TYPE_USER_INPUT);
    auto* secret = approval.add_questions();
    secret->set_question_id("s");
    secret->set_is_secret(true);
    approval.add_questions()->set_question_id("b");
    RunApprovalResolutions resolutions;

    const auto first = resolutions.build(approval, llm::RUN_APPROVAL_DECISION_ANSWER,
        {answer("s", "one"), answer("b", "x")});
    // The answers went in as "s", "b" and come out with "b" first, so the order in which they were
    // given does not matter.
    EXPECT_EQ(first.answers(0).question_id(), "b");
    EXPECT_EQ(first.note(), "");

    // Both the order and the secret text differ from the first build, yet the id stays the same.
    // The secret's value therefore leaves no trace in the id.
    const auto otherSecret = resolutions.build(approval, llm::RUN_APPROVAL_DECISION_ANSWER,
        {answer("b", "x"), answer("s", "two")});
    EXPECT_EQ(otherSecret.request_id(), first.request_id());
    // "b" is not secret, so changing its text from "x" to "y" makes this a different resolution
    // with a new id.
    const auto otherAnswer = resolutions.build(approval, llm::RUN_APPROVAL_DECISION_ANSWER,
        {answer("b", "y"), answer("s", "one")});
    EXPECT_NE(otherAnswer.request_id(), first.request_id());
    const auto cancel = resolutions.build(approval, llm::RUN_APPROVAL_DECISION_CANCEL);
    EXPECT_NE(cancel.request_id(), first.request_id());
    // Building the same cancel again returns the same id, so a repeated send can be recognised as
    // one resolution.
    EXPECT_EQ(resolutions.build(approval, llm::RUN_APPROVAL_DECISION_CANCEL).request_id(), cancel.request_id());

    EXPECT_THROW(resolutions.build(approval, llm::RUN_APPROVAL_DECISION_CONTINUE_WITHOUT_ANSWER),
        LlmRequestError);
}

TEST(RunWideApprovals, CoverOnlyTheRunTheUserChose)
{
    RunWideApprovals runWide;
    const auto approval = toolApproval();
    // Nothing is covered until the user has chosen a run.
    EXPECT_FALSE(runWide.covers(approval));
    runWide.approveRestOfRun("run-1");
    EXPECT_TRUE(runWide.covers(approval));

    auto otherRun = approval;
    otherRun.set_run_id("run-2");
    EXPECT_FALSE(runWide.covers(otherRun));
    auto unbound = approval;
    // The run matches, but without a review the request is not bound, and the user's choice for
    // the run does not make up for that.
    unbound.mutable_tool_execution()->clear_review();
    EXPECT_FALSE(runWide.covers(unbound));
    auto question = approval;
    // A question needs an actual answer, which a blanket approval cannot supply.
    question.set_type(llm::RUN_APPROVAL_TYPE_USER_INPUT);
    EXPECT_FALSE(runWide.covers(question));

    runWide.forgetRun("run-1");
    EXPECT_FALSE(runWide.covers(approval));
}

} // namespace
} // namespace tolvane

namespace tolvane {
namespace {

// Builds one complete egress request, then varies the scope, the run and the worker in turn.
TEST(RunApprovalRules, EgressIsDecidedOnlyForItsRunAndTheCurrentScope)
{
    auto approval = toolApproval();
    auto* tool = approval.mutable_tool_execution();
    tool->set_tool_name("managed_rag_remote_inference");
    auto* egress = tool->mutable_managed_compute_egress();
    // Must equal the run id that toolApproval() sets; the "run-2" copy further down is refused for
    // this reason.
    egress->set_run_id("run-1");
    egress->set_operation_id("op");
    egress->set_logical_call_id("call");
    // The phase decides which worker type the model must have: rerank here, matched by the worker
    // type set below.
    egress->set_phase(brivanta::facade::route::MANAGED_COMPUTE_INVOCATION_PHASE_RAG_RERANK);
    for (auto* digest : {egress->mutable_request_sha256(), egress->mutable_run_snapshot_sha256(),
             egress->mutable_permission_profile_sha256(), egress->mutable_routing_policy_sha256()})
        *digest = std::string(32, 'd');
    *egress->mutable_scope() = makeRoutingScope(1, "p", "s", 2);
    auto* candidate = egress->mutable_candidate();
    candidate->set_kind(brivanta::facade::route::EXECUTION_ROUTE_KIND_LAN);
    candidate->set_pool(brivanta::facade::route::EXECUTION_CANDIDATE_POOL_STANDARD);
    candidate->set_candidate_sha256(std::string(32, 'c'));
    auto* lan = candidate->mutable_lan();
    lan->set_provider_node_id("node");
    lan->set_replica_id("replica");
    lan->set_capability_revision(3);
    lan->set_space_trust_sha256(std::string(32, 't'));
    auto* model = lan->mutable_model();
    model->set_worker_type(brivanta::client::common::WORKER_TYPE_RERANK);
    model->set_model_id("reranker");
    model->set_revision("r1");
    model->set_model_assets_sha256(std::string(32, 'm'));
    // Same values as the egress scope, though the constructor takes the profile before its
    // generation.
    const CapabilityRoutingScope current{"p", 1, "s", 2};

    EXPECT_EQ(RunApprovalRules::offeredDecisions(approval, current), kApproveOrReject);
    EXPECT_TRUE(RunApprovalRules::offeredDecisions(approval, std::nullopt).empty());
    // Generation 2 against the request's 1: the profile has moved on, so even rejecting is no
    // longer offered.
    EXPECT_TRUE(RunApprovalRules::offeredDecisions(approval, CapabilityRoutingScope{"p", 2, "s", 2}).empty());
    auto otherRun = approval;
    otherRun.mutable_tool_execution()->mutable_managed_compute_egress()->set_run_id("run-2");
    EXPECT_TRUE(RunApprovalRules::offeredDecisions(otherRun, current).empty());
    // A rerank ask served by an embedding worker is incomplete, so it is never offered.
    auto wrongWorker = approval;
    wrongWorker.mutable_tool_execution()->mutable_managed_compute_egress()->mutable_candidate()
        ->mutable_lan()->mutable_model()->set_worker_type(brivanta::client::common::WORKER_TYPE_TEXT_EMBEDDING);
    EXPECT_TRUE(RunApprovalRules::offeredDecisions(wrongWorker, current).empty());

    RunWideApprovals runWide;
    runWide.approveRestOfRun("run-1");
    // This request is complete and belongs to the chosen run, but egress still has to be decided
    // one request at a time.
    EXPECT_FALSE(runWide.covers(approval));
}

} // namespace
} // namespace tolvane
