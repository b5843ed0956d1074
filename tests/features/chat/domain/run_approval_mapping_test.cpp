/*
 * Checks how mapRunApproval turns a protobuf approval into the app's record, and when the evidence
 * inside a review counts as a trusted projection. The trust tests start from one complete review,
 * change it, map it and then ask the mapped record, so mapping and judgement are exercised
 * together. The mapping tests fill an approval with known and unknown numbers, because some
 * unknowns become unspecified, some are dropped from lists and some are kept as plain integers.
 * The last test covers the rule for approvals that resolve by themselves after a timeout.
 */
#include "features/chat/domain/run_approval_mapping.h"

#include "testing/fake_llm/trusted_approval_review.h"

#include <google/protobuf/util/message_differencer.h>

#include <gtest/gtest.h>

#include <functional>

namespace tolvane {
namespace {

namespace llm = brivanta::facade::llm;
using google::protobuf::util::MessageDifferencer;

// Gives a fresh, complete review on each call, so the changes of one case cannot leak into the
// next. The first row of the table, which changes nothing, confirms that this starting point
// passes.
llm::RunApprovalReview trustedReview()
{
    return test::trustedApprovalReview(llm::RUN_APPROVAL_REVIEW_RECOMMENDATION_APPROVE);
}

// Wraps the review in an otherwise empty approval, since mapping starts at the approval. The
// optionals are dereferenced without a check because the mutable calls make both parts present.
// The result is returned by value, which matters: it is taken out of a temporary, so a reference
// would dangle.
RunApprovalReview mappedReview(const llm::RunApprovalReview& review)
{
    llm::RunApproval approval;
    *approval.mutable_tool_execution()->mutable_review() = review;
    return *mapRunApproval(approval).toolExecution->review;
}

// Each case spoils one thing of a trusted review; the trust tests judge the mapped record.
TEST(RunApprovalTrust, ReviewsAreTrustedOnlyWithCompleteEvidence)
{
    const struct {
        const char* name;
        // Works on the protobuf message before it is mapped, so a row can also remove a whole part
        // or set a number without an enumerator.
        std::function<void(llm::RunApprovalReview&)> change;
        bool trusted;
    } cases[] = {
        {"as given", [](auto&) {}, true},
        {"no reviewer kind", [](auto& r) { r.set_reviewer_kind(llm::RUN_APPROVAL_REVIEWER_KIND_UNSPECIFIED); }, false},
        {"unknown reviewer kind", [](auto& r) { r.set_reviewer_kind(static_cast<llm::RunApprovalReviewerKind>(9)); }, false},
        {"no recommendation", [](auto& r) { r.set_recommendation(llm::RUN_APPROVAL_REVIEW_RECOMMENDATION_UNSPECIFIED); }, false},
        {"not advisory", [](auto& r) { r.set_advisory_only(false); }, false},
        {"policy not final", [](auto& r) { r.set_host_policy_final(false); }, false},
        {"no parameter safety", [](auto& r) { r.clear_parameter_safety(); }, false},
        {"raw values included", [](auto& r) { r.mutable_parameter_safety()->set_raw_values_excluded(false); }, false},
        {"secret values included", [](auto& r) { r.mutable_parameter_safety()->set_secret_values_excluded(false); }, false},
        {"bounded without depth", [](auto& r) { r.mutable_parameter_safety()->set_maximum_depth(0); }, false},
        {"host analysed", [](auto& r) {
             // A second accepted validation kind: moving from the one in the starting review to
             // this one keeps the review trusted with the remaining fields as they were.
             r.mutable_parameter_safety()->set_validation_kind(
                 llm::RUN_APPROVAL_PARAMETER_VALIDATION_KIND_HOST_POLICY_ANALYZED); }, true},
        {"not applicable with a field", [](auto& r) {
             // This row and the next differ only in the field count of 1. "Not applicable" says
             // that there was nothing to validate, so a counted field contradicts it.
             auto* s = r.mutable_parameter_safety();
             s->set_validation_kind(llm::RUN_APPROVAL_PARAMETER_VALIDATION_KIND_NOT_APPLICABLE);
             s->set_maximum_depth(0);
             s->set_top_level_field_count(1); }, false},
        {"not applicable and empty", [](auto& r) {
             // Depth 0 is accepted here although it fails in the bounded row above: a depth is
             // demanded where parameters were walked, not where there were none.
             auto* s = r.mutable_parameter_safety();
             s->set_validation_kind(llm::RUN_APPROVAL_PARAMETER_VALIDATION_KIND_NOT_APPLICABLE);
             s->set_maximum_depth(0); }, true},
        {"unspecified validation", [](auto& r) {
             // Unspecified is refused rather than treated like "not applicable", so a sender that
             // leaves the kind out gains nothing from it.
             r.mutable_parameter_safety()->set_validation_kind(
                 llm::RUN_APPROVAL_PARAMETER_VALIDATION_KIND_UNSPECIFIED); }, false},
        {"no history", [](auto& r) { r.clear_history_evidence(); }, false},
        {"history of another scope", [](auto& r) {
             // The evidence counts only for the identity scope that the mapping expects. The next
             // test shows that evidence with another scope does not reach the mapped review at
             // all.
             r.mutable_history_evidence()->set_identity_scope(
                 llm::RUN_APPROVAL_HISTORY_IDENTITY_SCOPE_UNSPECIFIED); }, false},
        {"observation limit 101", [](auto& r) { r.mutable_history_evidence()->set_observation_limit(101); }, false},
        {"observation limit 0", [](auto& r) { r.mutable_history_evidence()->set_observation_limit(0); }, false},
        {"observation limit 1", [](auto& r) { r.mutable_history_evidence()->set_observation_limit(1); }, true},
        {"history not advisory", [](auto& r) { r.mutable_history_evidence()->set_advisory_only(false); }, false},
        {"no history yet but a decision", [](auto& r) {
             // The starting review has no counted decisions, so a latest decision has nothing
             // behind it, and the same goes for the time in the next row.
             r.mutable_history_evidence()->set_latest_decision(llm::RUN_APPROVAL_HISTORY_DECISION_APPROVED); }, false},
        {"no history yet but a time", [](auto& r) {
             r.mutable_history_evidence()->mutable_latest_resolved_at()->set_seconds(5); }, false},
        {"history with decision and time", [](auto& r) {
             // Once a count is above zero, the decision and its time are both required; this row
             // has two rejections, a matching decision and a time, and passes.
             auto* h = r.mutable_history_evidence();
             h->set_rejected_count(2);
             h->set_latest_decision(llm::RUN_APPROVAL_HISTORY_DECISION_REJECTED);
             h->mutable_latest_resolved_at()->set_seconds(5); }, true},
        {"history without time", [](auto& r) {
             // One approval with its decision but no time: half of the required pair is not
             // enough.
             auto* h = r.mutable_history_evidence();
             h->set_approved_count(1);
             h->set_latest_decision(llm::RUN_APPROVAL_HISTORY_DECISION_APPROVED); }, false},
        {"history without decision", [](auto& r) {
             // The other half: one cancellation with a time but no decision. Cancelled runs count
             // as history just as approved and rejected ones do.
             auto* h = r.mutable_history_evidence();
             h->set_cancelled_count(1);
             h->mutable_latest_resolved_at()->set_seconds(5); }, false},
    };
    for (const auto& c : cases) {
        auto message = trustedReview();
        c.change(message);
        const auto review = mappedReview(message);
        EXPECT_EQ(review.isTrustedProjection(), c.trusted) << c.name;
    }
}

TEST(RunApprovalTrust, EvidenceOfAnotherScopeIsDropped)
{
    auto message = trustedReview();
    // A scope number other than the expected one makes the mapping drop the history evidence
    // completely, so later code cannot show counts that belong to something else.
    message.mutable_history_evidence()->set_identity_scope(static_cast<llm::RunApprovalHistoryIdentityScope>(2));
    const auto review = mappedReview(message);
    EXPECT_FALSE(review.historyEvidence);
    ASSERT_TRUE(review.parameterSafety);
    // The parameter evidence is judged by itself and stays trusted, even though the review as a
    // whole no longer has its history.
    EXPECT_TRUE(review.parameterSafety->isTrustedProjection());

    RunApprovalHistoryEvidence evidence;
    // 100 is accepted here while the table refuses 101, and 1 passes while 0 fails, so the limit
    // has to lie between 1 and 100 inclusive.
    evidence.observationLimit = 100;
    evidence.advisoryOnly = true;
    EXPECT_TRUE(evidence.isTrustedProjection());
    // Second zero of the epoch is still a set time. With no counted decisions its mere presence
    // breaks the evidence, so the check must ask whether the time is there and not whether it is
    // above zero.
    evidence.latestResolvedAt = QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
    EXPECT_FALSE(evidence.isTrustedProjection());
}

TEST(RunApprovalMapping, FieldsDetailsAndFallbacks)
{
    llm::RunApproval message;
    message.set_approval_id("ap-1");
    message.set_run_id("r-1");
    message.set_type(llm::RUN_APPROVAL_TYPE_LIFECYCLE_HOOK);
    message.set_status(static_cast<llm::RunApprovalStatus>(17));
    // The approval and its tool execution each carry a risk level. They are set to high and low so
    // that a mapper copying one into the other would be caught.
    message.set_risk_level(llm::TOOL_RISK_LEVEL_HIGH);
    auto* tool = message.mutable_tool_execution();
    tool->set_risk_level(llm::TOOL_RISK_LEVEL_LOW);
    // Unlike the enum fields around it, callSource is kept as a plain integer, so 31 must arrive
    // as 31 and not as an unspecified member.
    tool->set_call_source(static_cast<llm::ToolCallSource>(31));
    tool->add_risk_reasons(llm::TOOL_APPROVAL_RISK_REASON_NETWORK_ACCESS);
    // An unknown reason is left out of the list, and the known ones around it keep their order.
    // The review reasons below follow the same rule for the zero value.
    tool->add_risk_reasons(static_cast<llm::ToolApprovalRiskReason>(77));
    tool->add_risk_reasons(llm::TOOL_APPROVAL_RISK_REASON_NOT_WHITELISTED);
    auto* review = tool->mutable_review();
    review->add_reasons(llm::RUN_APPROVAL_REVIEW_REASON_PRIOR_REJECTIONS);
    review->add_reasons(static_cast<llm::RunApprovalReviewReason>(0));
    review->add_reasons(llm::RUN_APPROVAL_REVIEW_REASON_ISOLATED_AGENT_UNAVAILABLE);
    auto* hook = message.mutable_lifecycle_hook();
    hook->set_event_kind(static_cast<llm::LifecycleHookEventKind>(5));
    hook->add_required_accesses()->mutable_device()->set_kind(llm::AGENT_DEVICE_KIND_MICROPHONE);
    auto* connector = message.mutable_connector_action();
    // The digest is 32 raw bytes, not hexadecimal text, so it has to end up in a QByteArray
    // without any text conversion.
    connector->set_action_sha256(std::string(32, 'a'));
    connector->mutable_target()->set_resource_id("doc-1");
    auto* question = message.add_questions();
    question->set_question_id("q-1");
    question->set_input_kind(llm::USER_INPUT_KIND_MULTI_SELECT);
    // An explicit minimum of zero must survive as a value. The second question sends no
    // constraints, and its minimum has to stay empty.
    question->mutable_constraints()->set_min_length(0);
    question->add_options()->set_label("A");
    message.add_questions()->set_input_kind(static_cast<llm::UserInputKind>(8));
    auto* quote = message.mutable_cost_quote();
    quote->set_total_amount(300);
    auto* line = quote->add_lines();
    line->set_subtotal(300);
    line->add_labels()->set_text("检索");

    const auto approval = mapRunApproval(message);
    EXPECT_EQ(approval.type, RunApprovalType::lifecycleHook);
    EXPECT_EQ(approval.status, RunApprovalStatus::unspecified);
    EXPECT_EQ(approval.riskLevel, RunApprovalRiskLevel::high);
    const auto& details = *approval.toolExecution;
    EXPECT_EQ(details.riskLevel, int(llm::TOOL_RISK_LEVEL_LOW));
    EXPECT_EQ(details.callSource, 31);
    EXPECT_EQ(details.riskReasons, (QList<RunToolApprovalRiskReason>{RunToolApprovalRiskReason::networkAccess,
        RunToolApprovalRiskReason::notWhitelisted}));
    EXPECT_EQ(details.review->reasons, (QList<RunApprovalReviewReason>{RunApprovalReviewReason::priorRejections,
        RunApprovalReviewReason::isolatedAgentUnavailable}));
    EXPECT_FALSE(details.managedComputeEgress);
    EXPECT_EQ(approval.lifecycleHook->eventKind, RunLifecycleHookEventKind::unspecified);
    ASSERT_EQ(approval.lifecycleHook->requiredAccesses.size(), 1);
    EXPECT_TRUE(approval.lifecycleHook->requiredAccesses.front().has_device());
    // Protobuf messages have no equality operator, so the comparison goes through
    // MessageDifferencer. The target is carried in the mapped record as a protobuf message, as are
    // the required accesses and the quote's lines.
    EXPECT_TRUE(MessageDifferencer::Equals(approval.connectorAction->target, connector->target()));
    EXPECT_EQ(approval.connectorAction->actionSha256, QByteArray(32, 'a'));
    ASSERT_EQ(approval.questions.size(), 2);
    EXPECT_EQ(approval.questions[0].inputKind, UserInputKind::multiSelect);
    EXPECT_EQ(approval.questions[0].constraints.minLength, 0);
    EXPECT_FALSE(approval.questions[0].constraints.maxLength);
    EXPECT_FALSE(approval.questions[1].constraints.minLength);
    EXPECT_EQ(approval.questions[1].inputKind, UserInputKind::unspecified);
    EXPECT_EQ(approval.costQuote->lines.front().labels.front().text(), "检索");
    EXPECT_FALSE(approval.fileChanges || approval.mcpElicitation || approval.createdAt);

    // hook still points into message, which owns it, so this changes the same approval before it
    // is mapped again. The earlier 5 read as unspecified; a known kind must get its own member.
    hook->set_event_kind(llm::LIFECYCLE_HOOK_EVENT_KIND_COMPACTION_FAILED);
    EXPECT_EQ(mapRunApproval(message).lifecycleHook->eventKind, RunLifecycleHookEventKind::compactionFailed);
}

// A timeout alone is not enough. With 30000 ms but no action the approval keeps waiting, and only
// the continue action turns the timeout into autoResolveAfter. Durations compare across units, so
// 30000 ms equals 30 seconds.
TEST(RunApprovalMapping, OnlyContinuingWithoutAnAnswerResolvesByItself)
{
    llm::RunApproval message;
    EXPECT_FALSE(mapRunApproval(message).autoResolveAfter);
    message.mutable_auto_resolution()->set_timeout_ms(30000);
    EXPECT_FALSE(mapRunApproval(message).autoResolveAfter);
    message.mutable_auto_resolution()->set_action(llm::USER_QUESTION_AUTO_RESOLUTION_ACTION_CONTINUE_WITHOUT_ANSWER);
    EXPECT_EQ(mapRunApproval(message).autoResolveAfter, std::chrono::seconds(30));
}

} // namespace
} // namespace tolvane
