/*
 * Runs the approval evidence checks on sample protobuf events and on hand-built summaries, with no
 * server or UI. Most event cases start from a sample that passes, change a copy and compare the
 * verdict of hasValidHostMetadata with the expected one. Breakages shared by the approval kinds
 * are run against a sample of each, while rules that depend on the kind have a table of their own.
 * The two narrower checks, for parameter safety and history evidence, are then tabled directly on
 * the messages they take. The tests share no mutable state, so their order doesn't matter.
 */
#include "features/notifications/domain/approval_evidence.h"
#include "testing/fake_notifications/sample_approvals.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tolvane {
namespace {

namespace llm = brivanta::facade::llm;
namespace pb = brivanta::facade::notification;
using approval_evidence::hasConsistentHistoryEvidence;
using approval_evidence::hasConsistentParameterSafety;
using approval_evidence::hasValidHostMetadata;

// One way to spoil a valid event. The change is made in place, so callers pass a copy, and the
// name is what a failing expectation prints.
struct Breakage {
    std::string name;
    std::function<void(pb::ApprovalEvent&)> apply;
};

// The mutable_ accessors of protobuf create a missing submessage, so calling this helper or the
// next one on an event without a review gives it one.
llm::RunApprovalReview& review(pb::ApprovalEvent& e) { return *e.mutable_review(); }
llm::RunApprovalHistoryEvidence& history(pb::ApprovalEvent& e) { return *e.mutable_review()->mutable_history_evidence(); }

// A hook restates the event's review; breaking the event's review alone would also trip the
// byte-equal check, so common breakages are applied to both.
void applyToReviews(pb::ApprovalEvent& e, const std::function<void(llm::RunApprovalReview&)>& change) {
    change(*e.mutable_review());
    // The has_ checks come first because mutable_lifecycle_hook() would otherwise add an empty
    // hook to events that have none, and the case would then test more than its named change.
    if (e.has_lifecycle_hook() && e.lifecycle_hook().has_review()) change(*e.mutable_lifecycle_hook()->mutable_review());
}

// Each entry has to make an event of any kind invalid by itself. A rule that holds for some kinds
// only belongs in the per-kind table further down.
std::vector<Breakage> commonBreakages() {
    return {
        {"empty approval id", [](pb::ApprovalEvent& e) { e.clear_approval_id(); }},
        {"unspecified source", [](pb::ApprovalEvent& e) { e.set_source(pb::APPROVAL_CALL_SOURCE_UNSPECIFIED); }},
        {"empty run id", [](pb::ApprovalEvent& e) { e.clear_run_id(); }},
        {"empty space id", [](pb::ApprovalEvent& e) { e.clear_space_id(); }},
        {"empty project id", [](pb::ApprovalEvent& e) { e.clear_project_id(); }},
        {"no review", [](pb::ApprovalEvent& e) { e.clear_review(); }},
        {"review not advisory", [](pb::ApprovalEvent& e) {
             applyToReviews(e, [](llm::RunApprovalReview& r) { r.set_advisory_only(false); });
         }},
        {"host policy not final", [](pb::ApprovalEvent& e) {
             applyToReviews(e, [](llm::RunApprovalReview& r) { r.set_host_policy_final(false); });
         }},
        {"unspecified reviewer", [](pb::ApprovalEvent& e) {
             applyToReviews(e, [](llm::RunApprovalReview& r) {
                 r.set_reviewer_kind(llm::RUN_APPROVAL_REVIEWER_KIND_UNSPECIFIED);
             });
         }},
        {"unspecified recommendation", [](pb::ApprovalEvent& e) {
             applyToReviews(e, [](llm::RunApprovalReview& r) {
                 r.set_recommendation(llm::RUN_APPROVAL_REVIEW_RECOMMENDATION_UNSPECIFIED);
             });
         }},
        {"no parameter safety", [](pb::ApprovalEvent& e) {
             applyToReviews(e, [](llm::RunApprovalReview& r) { r.clear_parameter_safety(); });
         }},
        {"inconsistent parameter safety", [](pb::ApprovalEvent& e) {
             // This counts as a breakage because the samples' validation kinds need a depth of at
             // least 1. A summary marked not applicable, with both counts at 0, would be
             // consistent at depth 0.
             applyToReviews(e, [](llm::RunApprovalReview& r) { r.mutable_parameter_safety()->set_maximum_depth(0); });
         }},
        {"no history evidence", [](pb::ApprovalEvent& e) {
             applyToReviews(e, [](llm::RunApprovalReview& r) { r.clear_history_evidence(); });
         }},
        {"unspecified identity scope", [](pb::ApprovalEvent& e) {
             applyToReviews(e, [](llm::RunApprovalReview& r) {
                 r.mutable_history_evidence()->set_identity_scope(llm::RUN_APPROVAL_HISTORY_IDENTITY_SCOPE_UNSPECIFIED);
             });
         }},
        {"history not advisory", [](pb::ApprovalEvent& e) {
             applyToReviews(e, [](llm::RunApprovalReview& r) { r.mutable_history_evidence()->set_advisory_only(false); });
         }},
        {"observation limit 0", [](pb::ApprovalEvent& e) {
             // The values 0 and 101 lie just outside the accepted limits. The upper edge, 100, is
             // shown to pass in a test of its own.
             applyToReviews(e, [](llm::RunApprovalReview& r) { r.mutable_history_evidence()->set_observation_limit(0); });
         }},
        {"observation limit 101", [](pb::ApprovalEvent& e) {
             applyToReviews(e, [](llm::RunApprovalReview& r) { r.mutable_history_evidence()->set_observation_limit(101); });
         }},
        {"inconsistent history evidence", [](pb::ApprovalEvent& e) {
             applyToReviews(e, [](llm::RunApprovalReview& r) {
                 // An unspecified decision contradicts a history that has counted something, so
                 // the samples need a total above 0 here. With a total of 0 and no resolution
                 // time, unspecified would be the right value.
                 r.mutable_history_evidence()->set_latest_decision(llm::RUN_APPROVAL_HISTORY_DECISION_UNSPECIFIED);
             });
         }},
    };
}

// One valid event for each approval kind, built anew on each call.
std::vector<pb::ApprovalEvent> samples() {
    return {test::sampleTerminalApproval(), test::sampleToolCallApproval(), test::sampleLifecycleHookApproval()};
}

TEST(ApprovalEvidence, SamplesOfEveryKindPassAndEachCommonCheckFailsAlone) {
    for (const pb::ApprovalEvent& sample : samples()) {
        SCOPED_TRACE(sample.approval_id());
        // The untouched sample has to pass first; without that, the failures below would prove
        // nothing about the single change.
        EXPECT_TRUE(hasValidHostMetadata(sample));
        for (const Breakage& breakage : commonBreakages()) {
            // A fresh copy for each breakage keeps the changes from adding up.
            pb::ApprovalEvent event = sample;
            breakage.apply(event);
            EXPECT_FALSE(hasValidHostMetadata(event)) << breakage.name;
        }
    }
}

TEST(ApprovalEvidence, ObservationLimitOfHundredPassesAndRiskAndRecommendationAreNotRead) {
    pb::ApprovalEvent event = test::sampleToolCallApproval();
    // The highest limit still accepted.
    history(event).set_observation_limit(100);
    event.set_risk_level(pb::APPROVAL_RISK_LEVEL_UNSPECIFIED);
    event.clear_risk_reasons();
    // The arguments aren't read by the check either, so an event without them still passes.
    event.clear_arguments();
    // A recommendation has to be specified, but its value doesn't decide the outcome: advice to
    // reject is still valid evidence.
    review(event).set_recommendation(llm::RUN_APPROVAL_REVIEW_RECOMMENDATION_REJECT);
    EXPECT_TRUE(hasValidHostMetadata(event));
}

// Terminal events need a command, a tool name and a tool call id. Tool calls need the last two but
// not the command. Hooks must have neither tool field, and need their own details, ids, event
// kind, accesses and a review equal to the event's.
TEST(ApprovalEvidence, PerKindFieldRules) {
    struct Case {
        std::string name;
        // A function and not a stored event, so each case changes a sample of its own.
        std::function<pb::ApprovalEvent()> make;
        bool valid;
    };
    const std::vector<Case> cases = {
        {"terminal without command", [] { auto e = test::sampleTerminalApproval(); e.clear_command(); return e; }, false},
        {"terminal without tool name", [] { auto e = test::sampleTerminalApproval(); e.clear_tool_name(); return e; }, false},
        {"terminal without tool call id", [] { auto e = test::sampleTerminalApproval(); e.clear_tool_call_id(); return e; }, false},
        {"tool call without command", [] { auto e = test::sampleToolCallApproval(); e.clear_command(); return e; }, true},
        {"tool call without tool name", [] { auto e = test::sampleToolCallApproval(); e.clear_tool_name(); return e; }, false},
        {"tool call without tool call id", [] { auto e = test::sampleToolCallApproval(); e.clear_tool_call_id(); return e; }, false},
        {"unspecified kind", [] { auto e = test::sampleToolCallApproval(); e.set_kind(pb::APPROVAL_KIND_UNSPECIFIED); return e; }, false},
        {"unknown kind", [] { auto e = test::sampleToolCallApproval(); e.set_kind(pb::ApprovalKind(9)); return e; }, false},
        {"hook with tool name", [] { auto e = test::sampleLifecycleHookApproval(); e.set_tool_name("x"); return e; }, false},
        {"hook with tool call id", [] { auto e = test::sampleLifecycleHookApproval(); e.set_tool_call_id("x"); return e; }, false},
        {"hook without details", [] { auto e = test::sampleLifecycleHookApproval(); e.clear_lifecycle_hook(); return e; }, false},
        {"hook without invocation id", [] {
             auto e = test::sampleLifecycleHookApproval(); e.mutable_lifecycle_hook()->clear_invocation_id(); return e; }, false},
        {"hook without hook id", [] {
             auto e = test::sampleLifecycleHookApproval(); e.mutable_lifecycle_hook()->clear_hook_id(); return e; }, false},
        {"hook without handler id", [] {
             auto e = test::sampleLifecycleHookApproval(); e.mutable_lifecycle_hook()->clear_handler_id(); return e; }, false},
        {"hook with unspecified event kind", [] {
             auto e = test::sampleLifecycleHookApproval();
             e.mutable_lifecycle_hook()->set_event_kind(llm::LIFECYCLE_HOOK_EVENT_KIND_UNSPECIFIED);
             return e; }, false},
        {"hook without accesses anywhere", [] {
             auto e = test::sampleLifecycleHookApproval();
             // The accesses are removed in all three places, so the lists still agree with each
             // other and what is left to reject is that no access is named at all.
             e.clear_required_accesses();
             e.mutable_lifecycle_hook()->clear_required_accesses();
             e.mutable_lifecycle_hook()->clear_permission_evaluations();
             return e; }, false},
        {"hook without its own review", [] {
             auto e = test::sampleLifecycleHookApproval(); e.mutable_lifecycle_hook()->clear_review(); return e; }, false},
        {"hook review differs in one field", [] {
             auto e = test::sampleLifecycleHookApproval();
             // Only the hook's copy is changed, and to a limit within the accepted range. The
             // value is fine in itself; the difference from the event's review is what fails.
             e.mutable_lifecycle_hook()->mutable_review()->mutable_history_evidence()->set_observation_limit(51);
             return e; }, false},
        {"hook review differs in the order of repeated reasons", [] {
             auto e = test::sampleLifecycleHookApproval();
             // DENY is appended to the end of the event's reasons, while the hook's list is
             // rebuilt as DENY, then ASK. Repeated fields serialize in order, so the same reasons
             // in another order are no longer byte-equal.
             e.mutable_review()->add_reasons(llm::RUN_APPROVAL_REVIEW_REASON_PERMISSION_DENY);
             auto* hookReview = e.mutable_lifecycle_hook()->mutable_review();
             hookReview->clear_reasons();
             hookReview->add_reasons(llm::RUN_APPROVAL_REVIEW_REASON_PERMISSION_DENY);
             hookReview->add_reasons(llm::RUN_APPROVAL_REVIEW_REASON_PERMISSION_ASK);
             return e; }, false},
        {"hook with event-level accesses empty", [] {
             // The hook's own accesses stay, so this fails on the disagreement between the event
             // and the hook, unlike the case that empties them everywhere.
             auto e = test::sampleLifecycleHookApproval(); e.clear_required_accesses(); return e; }, false},
        {"hook with fewer permission evaluations", [] {
             auto e = test::sampleLifecycleHookApproval();
             // The evaluations have to match the accesses one to one, so a missing last entry is
             // enough to fail.
             e.mutable_lifecycle_hook()->mutable_permission_evaluations()->RemoveLast();
             return e; }, false},
        {"hook evaluation without access", [] {
             auto e = test::sampleLifecycleHookApproval();
             // Index 1 needs a sample with at least two evaluations, as do the swaps below.
             e.mutable_lifecycle_hook()->mutable_permission_evaluations(1)->clear_access();
             return e; }, false},
        {"hook evaluations in the opposite order", [] {
             auto e = test::sampleLifecycleHookApproval();
             // Accesses and evaluations are paired by position: entry 0 with entry 0, entry 1 with
             // entry 1. Swapping one side alone breaks both pairs, although the same accesses are
             // still present.
             e.mutable_lifecycle_hook()->mutable_permission_evaluations()->SwapElements(0, 1);
             return e; }, false},
        {"event accesses in the opposite order", [] {
             auto e = test::sampleLifecycleHookApproval();
             e.mutable_required_accesses()->SwapElements(0, 1);
             return e; }, false},
        {"hook evaluations differ only in decision", [] {
             auto e = test::sampleLifecycleHookApproval();
             // The pairing looks at the access, not at what was decided about it, so a changed
             // decision leaves the event valid.
             e.mutable_lifecycle_hook()->mutable_permission_evaluations(0)->set_decision(llm::AGENT_PERMISSION_DECISION_DENY);
             return e; }, true},
    };
    for (const Case& c : cases) EXPECT_EQ(hasValidHostMetadata(c.make()), c.valid) << c.name;
}

TEST(ApprovalEvidence, ParameterSafetyByValidationKind) {
    struct Case {
        llm::RunApprovalParameterValidationKind kind;
        // The three numbers in each row are the top-level field count, the total value count and
        // the maximum depth, in that order.
        unsigned fields, values, depth;
        // The first two flags say that raw and secret values were left out of the summary; the
        // third is the expected verdict.
        bool raw, secret, consistent;
    };
    // Not applicable requires all three numbers to be 0. The bounded and host-analyzed kinds
    // require a depth of at least 1 but allow counts of 0: (0, 0, 1) passes, while (4, 9, 0) fails
    // on depth alone. Clearing either exclusion flag fails rows that would otherwise pass, and an
    // unspecified or unknown kind fails even with plausible numbers.
    const std::vector<Case> cases = {
        {llm::RUN_APPROVAL_PARAMETER_VALIDATION_KIND_NOT_APPLICABLE, 0, 0, 0, true, true, true},
        {llm::RUN_APPROVAL_PARAMETER_VALIDATION_KIND_NOT_APPLICABLE, 0, 0, 1, true, true, false},
        {llm::RUN_APPROVAL_PARAMETER_VALIDATION_KIND_NOT_APPLICABLE, 1, 0, 0, true, true, false},
        {llm::RUN_APPROVAL_PARAMETER_VALIDATION_KIND_NOT_APPLICABLE, 0, 1, 0, true, true, false},
        {llm::RUN_APPROVAL_PARAMETER_VALIDATION_KIND_BOUNDED_STRUCTURE, 0, 0, 1, true, true, true},
        {llm::RUN_APPROVAL_PARAMETER_VALIDATION_KIND_BOUNDED_STRUCTURE, 4, 9, 0, true, true, false},
        {llm::RUN_APPROVAL_PARAMETER_VALIDATION_KIND_HOST_POLICY_ANALYZED, 0, 0, 3, true, true, true},
        {llm::RUN_APPROVAL_PARAMETER_VALIDATION_KIND_HOST_POLICY_ANALYZED, 2, 2, 0, true, true, false},
        {llm::RUN_APPROVAL_PARAMETER_VALIDATION_KIND_BOUNDED_STRUCTURE, 1, 1, 1, false, true, false},
        {llm::RUN_APPROVAL_PARAMETER_VALIDATION_KIND_NOT_APPLICABLE, 0, 0, 0, true, false, false},
        {llm::RUN_APPROVAL_PARAMETER_VALIDATION_KIND_UNSPECIFIED, 1, 1, 1, true, true, false},
        {llm::RunApprovalParameterValidationKind(17), 1, 1, 1, true, true, false},
    };
    for (const Case& c : cases) {
        llm::RunApprovalParameterSafetySummary summary;
        summary.set_validation_kind(c.kind);
        summary.set_top_level_field_count(c.fields);
        summary.set_total_value_count(c.values);
        summary.set_maximum_depth(c.depth);
        summary.set_raw_values_excluded(c.raw);
        summary.set_secret_values_excluded(c.secret);
        EXPECT_EQ(hasConsistentParameterSafety(summary), c.consistent) << summary.ShortDebugString();
    }
}

// The total is the sum of the approved, rejected and cancelled counts. At 0 there may be neither a
// latest decision nor a resolution time; above 0 both are required.
TEST(ApprovalEvidence, HistoryEvidenceAgreesWithItsTotal) {
    struct Case {
        unsigned approved, rejected, cancelled;
        llm::RunApprovalHistoryDecision latest;
        bool resolvedAt, consistent;
    };
    // For example, one cancelled run gives a total of 1, so the unspecified decision in that row
    // fails although a time is set. One rejected run with its decision but no time fails as well.
    const std::vector<Case> cases = {
        {0, 0, 0, llm::RUN_APPROVAL_HISTORY_DECISION_UNSPECIFIED, false, true},
        {0, 0, 0, llm::RUN_APPROVAL_HISTORY_DECISION_UNSPECIFIED, true, false},
        {0, 0, 0, llm::RUN_APPROVAL_HISTORY_DECISION_APPROVED, false, false},
        {1, 0, 0, llm::RUN_APPROVAL_HISTORY_DECISION_APPROVED, true, true},
        {0, 0, 1, llm::RUN_APPROVAL_HISTORY_DECISION_UNSPECIFIED, true, false},
        {0, 1, 0, llm::RUN_APPROVAL_HISTORY_DECISION_REJECTED, false, false},
        // The latest decision is not matched against the counts.
        {3, 0, 0, llm::RUN_APPROVAL_HISTORY_DECISION_REJECTED, true, true},
    };
    for (const Case& c : cases) {
        llm::RunApprovalHistoryEvidence evidence;
        evidence.set_approved_count(c.approved);
        evidence.set_rejected_count(c.rejected);
        evidence.set_cancelled_count(c.cancelled);
        evidence.set_latest_decision(c.latest);
        // Presence is what counts here: mutable_ creates the timestamp, and leaving it uncalled
        // keeps the field absent, which is not the same as a time of 0.
        if (c.resolvedAt) evidence.mutable_latest_resolved_at()->set_seconds(1);
        // The rows have no names, so the printed message identifies the one that failed.
        EXPECT_EQ(hasConsistentHistoryEvidence(evidence), c.consistent) << evidence.ShortDebugString();
    }
}

} // namespace
} // namespace tolvane
