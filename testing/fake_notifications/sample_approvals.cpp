/*
 * Builds one approval event for each of three kinds: terminal command, tool call and lifecycle
 * hook. Each public function starts from commonEvent, which fills the ids, the call source and a
 * review from sampleReview, then adds the fields of its own kind. Required accesses come from
 * fileAccess. Nothing is shared between calls and events are returned by value, so a caller can
 * change one field of its copy without touching another sample.
 */
#include "testing/fake_notifications/sample_approvals.h"

namespace tolvane::test {

namespace llm = brivanta::facade::llm;
namespace pb = brivanta::facade::notification;

namespace {

// The same review goes into all three events, so a change here reaches every kind at once.
llm::RunApprovalReview sampleReview() {
    llm::RunApprovalReview review;
    review.set_reviewer_kind(llm::RUN_APPROVAL_REVIEWER_KIND_HOST_RULES);
    review.set_recommendation(llm::RUN_APPROVAL_REVIEW_RECOMMENDATION_REQUIRE_USER_REVIEW);
    review.add_reasons(llm::RUN_APPROVAL_REVIEW_REASON_PERMISSION_ASK);
    review.set_advisory_only(true);
    review.set_host_policy_final(true);
    llm::RunApprovalParameterSafetySummary* safety = review.mutable_parameter_safety();
    safety->set_validation_kind(llm::RUN_APPROVAL_PARAMETER_VALIDATION_KIND_BOUNDED_STRUCTURE);
    // These counts are fixed figures, not measured from the event. Changing the arguments in
    // sampleToolCallApproval leaves them as they are.
    safety->set_top_level_field_count(2);
    safety->set_total_value_count(3);
    safety->set_maximum_depth(2);
    safety->set_raw_values_excluded(true);
    safety->set_secret_values_excluded(true);
    llm::RunApprovalHistoryEvidence* history = review.mutable_history_evidence();
    history->set_identity_scope(llm::RUN_APPROVAL_HISTORY_IDENTITY_SCOPE_PROJECT_CAPABILITY);
    // Two approvals and one rejection make three decisions, well within the observation limit of
    // 50 set below.
    history->set_approved_count(2);
    history->set_rejected_count(1);
    history->set_latest_decision(llm::RUN_APPROVAL_HISTORY_DECISION_APPROVED);
    // A constant time instead of the clock keeps repeated calls equal, so whole events can be
    // compared.
    history->mutable_latest_resolved_at()->set_seconds(1'790'000'000);
    history->set_observation_limit(50);
    history->set_advisory_only(true);
    return review;
}

// Only the operation varies; the scope is the project workspace for each caller.
llm::AgentResourceAccess fileAccess(llm::AgentFileSystemOperation operation) {
    llm::AgentResourceAccess access;
    access.mutable_file_system()->set_operation(operation);
    access.mutable_file_system()->set_scope(llm::AGENT_FILE_SYSTEM_SCOPE_PROJECT_WORKSPACE);
    return access;
}

// Leaves risk level, risk reasons and required accesses unset, so each caller has to add them for
// its kind.
pb::ApprovalEvent commonEvent(const char* approvalId, pb::ApprovalKind kind) {
    pb::ApprovalEvent event;
    event.set_approval_id(approvalId);
    event.set_kind(kind);
    event.set_source(pb::APPROVAL_CALL_SOURCE_MODEL);
    event.set_run_id("run-7");
    event.set_project_id("project-3");
    event.set_space_id("space-team");
    *event.mutable_review() = sampleReview();
    return event;
}

} // namespace

pb::ApprovalEvent sampleTerminalApproval() {
    pb::ApprovalEvent event = commonEvent("approval-terminal", pb::APPROVAL_KIND_TERMINAL_COMMAND);
    event.set_command("git clean -fdx build");
    event.set_workspace("/home/demo/projects/atlas");
    event.set_tool_name("shell.exec");
    event.set_tool_call_id("call-terminal-1");
    event.set_risk_level(pb::APPROVAL_RISK_LEVEL_HIGH);
    event.add_risk_reasons(llm::TOOL_APPROVAL_RISK_REASON_NOT_WHITELISTED);
    event.add_risk_reasons(llm::TOOL_APPROVAL_RISK_REASON_PATH_OUTSIDE_WORKSPACE);
    *event.add_required_accesses() = fileAccess(llm::AGENT_FILE_SYSTEM_OPERATION_DELETE);
    return event;
}

pb::ApprovalEvent sampleToolCallApproval() {
    pb::ApprovalEvent event = commonEvent("approval-tool", pb::APPROVAL_KIND_TOOL_CALL);
    event.set_tool_name("knowledge.search");
    event.set_tool_call_id("call-tool-1");
    event.set_arguments(R"({"query":"quarterly report","limit":5})");
    event.set_risk_level(pb::APPROVAL_RISK_LEVEL_LOW);
    event.add_risk_reasons(llm::TOOL_APPROVAL_RISK_REASON_RULE_REQUIRES_APPROVAL);
    *event.add_required_accesses() = fileAccess(llm::AGENT_FILE_SYSTEM_OPERATION_READ);
    return event;
}

pb::ApprovalEvent sampleLifecycleHookApproval() {
    pb::ApprovalEvent event = commonEvent("approval-hook", pb::APPROVAL_KIND_LIFECYCLE_HOOK);
    event.set_risk_level(pb::APPROVAL_RISK_LEVEL_MEDIUM);
    // The pointer refers to a message owned by the event, so filling it fills the event itself.
    llm::RunLifecycleHookApprovalDetails* hook = event.mutable_lifecycle_hook();
    hook->set_invocation_id("invocation-1");
    hook->set_hook_id("hook-format");
    hook->set_handler_id("handler-prettier");
    hook->set_event_kind(llm::LIFECYCLE_HOOK_EVENT_KIND_SESSION_STARTED);
    // Each pass adds the same access to the event, to the hook and to a permission rule. The three
    // lists therefore end with two entries each, read then write, in the same order. A test that
    // alters one list makes it disagree with the other two. After the loop the hook gets a copy of
    // the event's review, which commonEvent has already set.
    for (llm::AgentFileSystemOperation operation :
         {llm::AGENT_FILE_SYSTEM_OPERATION_READ, llm::AGENT_FILE_SYSTEM_OPERATION_WRITE}) {
        const llm::AgentResourceAccess access = fileAccess(operation);
        *event.add_required_accesses() = access;
        *hook->add_required_accesses() = access;
        llm::AgentPermissionRule* rule = hook->add_permission_evaluations();
        *rule->mutable_access() = access;
        rule->set_decision(llm::AGENT_PERMISSION_DECISION_ASK);
    }
    *hook->mutable_review() = event.review();
    return event;
}

} // namespace tolvane::test
