/*
 * Decides whether a stored review, its parameter summary or its history evidence passes the data
 * layer's rules. Each isTrustedProjection method rebuilds a protocol message from the record and
 * hands it to the matching RunApprovalRules function, with the two toMessage overloads serving
 * both the single parts and the whole review. The casts rely on the app's enumerators having the
 * same numbers as the protocol's.
 */
#include "features/chat/domain/run_approval_review.h"

#include "features/llm/data/runs/run_approval_rules.h"

namespace tolvane {

namespace llm = brivanta::facade::llm;

namespace {

// The records carry the protocol numbers, so the wire form is rebuilt field for field and the
// data layer's rule judges it: the rule exists once.
llm::RunApprovalParameterSafetySummary toMessage(const RunApprovalParameterSafetySummary& safety)
{
    llm::RunApprovalParameterSafetySummary message;
    message.set_validation_kind(static_cast<llm::RunApprovalParameterValidationKind>(safety.validationKind));
    // The counts were cast from unsigned to int when the record was filled; casting back restores
    // the same number for the rule.
    message.set_top_level_field_count(static_cast<std::uint32_t>(safety.topLevelFieldCount));
    message.set_total_value_count(static_cast<std::uint32_t>(safety.totalValueCount));
    message.set_maximum_depth(static_cast<std::uint32_t>(safety.maximumDepth));
    message.set_raw_values_excluded(safety.rawValuesExcluded);
    message.set_secret_values_excluded(safety.secretValuesExcluded);
    return message;
}

llm::RunApprovalHistoryEvidence toMessage(const RunApprovalHistoryEvidence& history)
{
    llm::RunApprovalHistoryEvidence message;
    // A constant suffices because the approval mapping stores evidence of this scope only.
    message.set_identity_scope(llm::RUN_APPROVAL_HISTORY_IDENTITY_SCOPE_PROJECT_CAPABILITY);
    message.set_approved_count(static_cast<std::uint32_t>(history.approvedCount));
    message.set_rejected_count(static_cast<std::uint32_t>(history.rejectedCount));
    message.set_cancelled_count(static_cast<std::uint32_t>(history.cancelledCount));
    message.set_latest_decision(static_cast<llm::RunApprovalHistoryDecision>(history.latestDecision));
    // Left unset when the record has no time, so the rule can tell a missing time from one at
    // second 0. Whole seconds are passed on.
    if (history.latestResolvedAt)
        message.mutable_latest_resolved_at()->set_seconds(history.latestResolvedAt->toSecsSinceEpoch());
    message.set_observation_limit(static_cast<std::uint32_t>(history.observationLimit));
    message.set_advisory_only(history.advisoryOnly);
    return message;
}

} // namespace

bool RunApprovalParameterSafetySummary::isTrustedProjection() const
{
    return RunApprovalRules::isParameterSafetyTrusted(toMessage(*this));
}

bool RunApprovalHistoryEvidence::isTrustedProjection() const
{
    return RunApprovalRules::isHistoryEvidenceTrusted(toMessage(*this));
}

bool RunApprovalReview::isTrustedProjection() const
{
    llm::RunApprovalReview message;
    message.set_reviewer_kind(static_cast<llm::RunApprovalReviewerKind>(reviewerKind));
    message.set_recommendation(static_cast<llm::RunApprovalReviewRecommendation>(recommendation));
    message.set_advisory_only(advisoryOnly);
    message.set_host_policy_final(hostPolicyFinal);
    // The mutable_ accessor creates the submessage as soon as it is called, so it has to stay
    // behind the test; otherwise an absent summary would reach the rule as a present, empty one.
    // The same goes for the history below.
    if (parameterSafety)
        *message.mutable_parameter_safety() = toMessage(*parameterSafety);
    if (historyEvidence)
        *message.mutable_history_evidence() = toMessage(*historyEvidence);
    return RunApprovalRules::isReviewComplete(message);
}

} // namespace tolvane
