/*
 * Decides whether an approval event carries complete and self-consistent evidence.
 * hasValidHostMetadata() is the entry point: it checks what every kind must have, including the
 * parameter and history summaries, then what the event's own kind needs. The checks only read the
 * event and answer true or false, so a caller learns that something failed but not which part.
 */
#include "features/notifications/domain/approval_evidence.h"

#include <cstdint>
#include <string>

namespace tolvane::approval_evidence {

namespace llm = brivanta::facade::llm;
namespace pb = brivanta::facade::notification;

namespace {

// The hook must restate the event's evidence exactly, so messages are compared as encodings.
bool sameEncoding(const google::protobuf::MessageLite& a, const google::protobuf::MessageLite& b) {
    std::string left;
    std::string right;
    a.SerializeToString(&left);
    b.SerializeToString(&right);
    return left == right;
}

// Nested messages are tested for presence before they are read, because protobuf returns a default
// instance for an unset one. The review must declare itself advisory and the host policy final; a
// review claiming more is refused. The observation limit must lie between 1 and 100, so 0 and 101
// both fail.
bool hasValidCommonMetadata(const pb::ApprovalEvent& event) {
    if (event.approval_id().empty()) return false;
    if (event.source() == pb::APPROVAL_CALL_SOURCE_UNSPECIFIED) return false;
    if (event.run_id().empty()) return false;
    if (event.space_id().empty()) return false;
    if (event.project_id().empty()) return false;
    if (!event.has_review()) return false;
    const llm::RunApprovalReview& review = event.review();
    if (!review.advisory_only()) return false;
    if (!review.host_policy_final()) return false;
    if (review.reviewer_kind() == llm::RUN_APPROVAL_REVIEWER_KIND_UNSPECIFIED) return false;
    if (review.recommendation() == llm::RUN_APPROVAL_REVIEW_RECOMMENDATION_UNSPECIFIED) return false;
    if (!review.has_parameter_safety()) return false;
    if (!hasConsistentParameterSafety(review.parameter_safety())) return false;
    if (!review.has_history_evidence()) return false;
    const llm::RunApprovalHistoryEvidence& history = review.history_evidence();
    if (history.identity_scope() != llm::RUN_APPROVAL_HISTORY_IDENTITY_SCOPE_PROJECT_CAPABILITY) return false;
    if (!history.advisory_only()) return false;
    if (history.observation_limit() == 0 || history.observation_limit() > 100) return false;
    return hasConsistentHistoryEvidence(history);
}

// A hook is not a tool call, so an event that also names a tool is refused.
bool hasValidLifecycleHook(const pb::ApprovalEvent& event) {
    if (!event.tool_call_id().empty() || !event.tool_name().empty()) return false;
    if (!event.has_lifecycle_hook()) return false;
    const llm::RunLifecycleHookApprovalDetails& hook = event.lifecycle_hook();
    if (hook.invocation_id().empty() || hook.hook_id().empty() || hook.handler_id().empty()) return false;
    if (hook.event_kind() == llm::LIFECYCLE_HOOK_EVENT_KIND_UNSPECIFIED) return false;
    if (hook.required_accesses().empty()) return false;
    if (!hook.has_review() || !sameEncoding(hook.review(), event.review())) return false;
    // The loop uses one index for three lists, so their lengths must agree before it starts.
    // Entries are compared by position: accesses A, B in the event against B, A in the hook fail,
    // although the sets are equal.
    if (event.required_accesses_size() != hook.required_accesses_size()) return false;
    if (hook.permission_evaluations_size() != hook.required_accesses_size()) return false;
    bool allMatch = true;
    for (int i = 0; i < hook.required_accesses_size(); ++i) {
        const llm::AgentResourceAccess& access = hook.required_accesses(i);
        const llm::AgentPermissionRule& rule = hook.permission_evaluations(i);
        const bool matches = sameEncoding(event.required_accesses(i), access) && rule.has_access()
            && sameEncoding(rule.access(), access);
        allMatch = allMatch && matches;
    }
    return allMatch;
}

} // namespace

// The counts must fit the stated kind. Without applicable parameters all three must be 0; for the
// two analysed kinds a depth of at least 1 is enough, whatever the counts. Unspecified and unknown
// kinds fall to the default and are refused.
bool hasConsistentParameterSafety(const llm::RunApprovalParameterSafetySummary& summary) {
    if (!summary.raw_values_excluded() || !summary.secret_values_excluded()) return false;
    switch (summary.validation_kind()) {
    case llm::RUN_APPROVAL_PARAMETER_VALIDATION_KIND_NOT_APPLICABLE:
        return summary.top_level_field_count() == 0 && summary.total_value_count() == 0
            && summary.maximum_depth() == 0;
    case llm::RUN_APPROVAL_PARAMETER_VALIDATION_KIND_BOUNDED_STRUCTURE:
    case llm::RUN_APPROVAL_PARAMETER_VALIDATION_KIND_HOST_POLICY_ANALYZED:
        return summary.maximum_depth() > 0;
    default:
        return false;
    }
}

bool hasConsistentHistoryEvidence(const llm::RunApprovalHistoryEvidence& evidence) {
    // The first operand is widened so the whole sum is 64-bit. In 32 bits, 4294967295 + 1 would
    // wrap to 0 and pass for an empty history.
    const std::uint64_t total = std::uint64_t(evidence.approved_count()) + evidence.rejected_count() + evidence.cancelled_count();
    const bool decided = evidence.latest_decision() != llm::RUN_APPROVAL_HISTORY_DECISION_UNSPECIFIED;
    // Counts, latest decision and its time stand or fall together: 2 approved and 1 rejected need
    // both a decision and a time, while a total of 0 allows neither.
    if (total == 0) return !decided && !evidence.has_latest_resolved_at();
    return decided && evidence.has_latest_resolved_at();
}

// A terminal command needs its command text on top of the tool name and call id that a plain tool
// call needs. A kind not listed here is refused, so a new kind must be added before its events can
// pass.
bool hasValidHostMetadata(const pb::ApprovalEvent& event) {
    if (!hasValidCommonMetadata(event)) return false;
    switch (event.kind()) {
    case pb::APPROVAL_KIND_TERMINAL_COMMAND:
        return !event.command().empty() && !event.tool_name().empty() && !event.tool_call_id().empty();
    case pb::APPROVAL_KIND_TOOL_CALL:
        return !event.tool_name().empty() && !event.tool_call_id().empty();
    case pb::APPROVAL_KIND_LIFECYCLE_HOOK:
        return hasValidLifecycleHook(event);
    default:
        return false;
    }
}

} // namespace tolvane::approval_evidence
