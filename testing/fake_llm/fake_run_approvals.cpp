/*
 * Builds ready-made approval messages, one builder per approval type, plus the replies that carry
 * them. Each builder starts from base(), which fills the fields common to all, and then adds the
 * detail message that matches its type. Ids inside the details are derived from the approval id,
 * so the parts of one message refer to each other consistently. The builders keep no state and
 * return by value, so a test can alter one result without affecting another.
 */
#include "testing/fake_llm/fake_run_approvals.h"

#include "testing/fake_llm/trusted_approval_review.h"

namespace tolvane::test {

namespace route = brivanta::facade::route;
namespace common = brivanta::client::common;

namespace {

// 32 raw bytes, the length of a SHA-256 digest before hex encoding. It is a filler and not the
// hash of any content here, so it fits checks of presence and length.
const std::string kDigest(32, 'd');

// Leaves the type-specific detail unset, which the caller must add to match the type. The creation
// time is fixed so that results do not depend on the clock; approvals built here therefore tie
// when sorted by it.
llm::RunApproval base(const std::string& id, const std::string& runId, llm::RunApprovalType type, const std::string& title)
{
    llm::RunApproval approval;
    approval.set_approval_id(id);
    approval.set_project_id(kFakeApprovalProject);
    approval.set_run_id(runId);
    approval.set_type(type);
    approval.set_status(llm::RUN_APPROVAL_STATUS_PENDING);
    approval.set_title(title);
    approval.mutable_created_at()->set_seconds(1767225600);   // 2026-01-01 00:00 UTC
    return approval;
}

// Calling mutable_file_system() also creates the file-system part of the access, so the result is
// always a file-system access limited to the project workspace.
llm::AgentResourceAccess workspaceAccess(llm::AgentFileSystemOperation operation)
{
    llm::AgentResourceAccess access;
    access.mutable_file_system()->set_operation(operation);
    access.mutable_file_system()->set_scope(llm::AGENT_FILE_SYSTEM_SCOPE_PROJECT_WORKSPACE);
    return access;
}

} // namespace

llm::RunApproval agentStepApproval(const std::string& id, const std::string& runId)
{
    auto approval = base(id, runId, llm::RUN_APPROVAL_TYPE_AGENT_STEP, "继续下一步");
    approval.set_description("整理检索结果并写出摘要");
    approval.set_risk_level(llm::TOOL_RISK_LEVEL_LOW);
    return approval;
}

// The call id appears both on the approval and inside the tool details, and the two must match: id
// "a-1" gives "call-a-1" in both. The risk level is repeated in the same way.
llm::RunApproval trustedToolApproval(const std::string& id, const std::string& runId)
{
    auto approval = base(id, runId, llm::RUN_APPROVAL_TYPE_TOOL_EXECUTION, "运行命令");
    approval.set_risk_level(llm::TOOL_RISK_LEVEL_HIGH);
    approval.set_description("列出工作区文件");
    approval.set_related_tool_call_id("call-" + id);
    auto* tool = approval.mutable_tool_execution();
    tool->set_tool_call_id("call-" + id);
    tool->set_tool_name("shell");
    tool->set_approval_kind(1);
    tool->set_risk_level(llm::TOOL_RISK_LEVEL_HIGH);
    tool->set_call_source(llm::TOOL_CALL_SOURCE_MODEL);
    tool->set_command("ls -la");
    tool->set_workspace("/work/project");
    tool->add_risk_reasons(llm::TOOL_APPROVAL_RISK_REASON_SHELL_CONTROL_SYNTAX);
    *tool->mutable_review() = trustedApprovalReview();
    // Added after the review has been assigned, since that assignment replaces the whole message
    // and would drop a reason added earlier.
    tool->mutable_review()->add_reasons(llm::RUN_APPROVAL_REVIEW_REASON_POLICY_REQUIRES_USER);
    return approval;
}

// The invocation id follows the approval id ("a-1" gives "inv-a-1"), while hook and handler ids
// stay the same for every approval.
llm::RunApproval trustedLifecycleHookApproval(const std::string& id, const std::string& runId)
{
    auto approval = base(id, runId, llm::RUN_APPROVAL_TYPE_LIFECYCLE_HOOK, "");
    auto* hook = approval.mutable_lifecycle_hook();
    hook->set_invocation_id("inv-" + id);
    hook->set_hook_id("format-on-save");
    hook->set_handler_id("managed-formatter");
    hook->set_event_kind(llm::LIFECYCLE_HOOK_EVENT_KIND_TOOL_COMPLETED);
    *hook->mutable_review() = trustedApprovalReview();
    // Each operation is entered twice with the same access: once as required and once as an
    // evaluation that decided to ask. Adding an access to only one side would leave the review out
    // of step with what the hook needs. The review is assigned before this loop because the
    // evaluations are appended to it.
    for (auto operation : {llm::AGENT_FILE_SYSTEM_OPERATION_READ, llm::AGENT_FILE_SYSTEM_OPERATION_WRITE}) {
        const auto access = workspaceAccess(operation);
        *hook->add_required_accesses() = access;
        auto* evaluation = hook->mutable_review()->add_permission_evaluations();
        *evaluation->mutable_access() = access;
        evaluation->set_decision(llm::AGENT_PERMISSION_DECISION_ASK);
    }
    return approval;
}

// Asks for write and delete as two separate workspace accesses. Only the number of files and the
// digest are given, not the files themselves.
llm::RunApproval trustedFileChangesApproval(const std::string& id, const std::string& runId)
{
    auto approval = base(id, runId, llm::RUN_APPROVAL_TYPE_FILE_CHANGES, "");
    auto* changes = approval.mutable_file_changes();
    changes->set_review_sha256(kDigest);
    changes->set_total_files(3);
    *changes->add_required_accesses() = workspaceAccess(llm::AGENT_FILE_SYSTEM_OPERATION_WRITE);
    *changes->add_required_accesses() = workspaceAccess(llm::AGENT_FILE_SYSTEM_OPERATION_DELETE);
    return approval;
}

// The action id is also the related artifact id, so "a-1" gives "action-a-1" in both places. The
// revisions and digests pin the action, the account's capability and the permission profile; a
// test can change one of them to make that binding differ.
llm::RunApproval trustedConnectorActionApproval(const std::string& id, const std::string& runId)
{
    auto approval = base(id, runId, llm::RUN_APPROVAL_TYPE_CONNECTOR_ACTION, "");
    approval.set_related_artifact_id("action-" + id);
    auto* action = approval.mutable_connector_action();
    action->set_action_id("action-" + id);
    action->set_action_sha256(kDigest);
    action->set_integration_id("mail");
    action->set_kind(llm::AGENT_INTEGRATION_KIND_EMAIL);
    action->set_operation(llm::AGENT_INTEGRATION_OPERATION_SEND);
    action->mutable_target()->set_resource_id("inbox/drafts/42");
    action->set_account_revision(2);
    action->set_capability_sha256(kDigest);
    action->set_permission_profile_revision(5);
    action->set_permission_profile_sha256(kDigest);
    return approval;
}

llm::RunApproval runCostApproval(const std::string& id, const std::string& runId)
{
    auto approval = base(id, runId, llm::RUN_APPROVAL_TYPE_RUN_COST, "");
    approval.set_description("本轮预计消耗积分");
    auto* quote = approval.mutable_cost_quote();
    // The single line's subtotal equals the total of 120, so the quote adds up; change both
    // together, or add a line that makes up the difference.
    auto* line = quote->add_lines();
    line->set_ability_id("web.search");
    auto* label = line->add_labels();
    label->set_language(brivanta::common::LANGUAGE_ZH_CN);
    label->set_text("联网检索");
    line->set_subtotal(120);
    quote->set_total_amount(120);
    quote->set_approved_max_amount(200);
    quote->set_available_balance(500);
    return approval;
}

// Carries the type and the common fields alone, with no detail message or description.
llm::RunApproval dataProcessingApproval(const std::string& id, const std::string& runId)
{
    return base(id, runId, llm::RUN_APPROVAL_TYPE_DATA_PROCESSING, "");
}

llm::RunApproval manualApproval(const std::string& id, const std::string& runId)
{
    auto approval = base(id, runId, llm::RUN_APPROVAL_TYPE_MANUAL, "人工确认");
    approval.set_description("请在终端中确认");
    return approval;
}

llm::RunApproval userInputApproval(const std::string& id, const std::string& runId)
{
    auto approval = base(id, runId, llm::RUN_APPROVAL_TYPE_USER_INPUT, "");
    approval.set_description("需要你补充一些信息");
    return approval;
}

// The two flags are derived from the kind and cannot contradict it: MULTI_SELECT sets multi_select
// only, SECRET sets is_secret only, and other kinds leave both false. Options become labels in the
// given order, whatever the kind.
llm::UserQuestionItem userQuestion(const std::string& id, const std::string& text, llm::UserInputKind kind,
    std::vector<std::string> options)
{
    llm::UserQuestionItem question;
    question.set_question_id(id);
    question.set_question(text);
    question.set_input_kind(kind);
    question.set_multi_select(kind == llm::USER_INPUT_KIND_MULTI_SELECT);
    question.set_is_secret(kind == llm::USER_INPUT_KIND_SECRET);
    for (auto& option : options)
        question.add_options()->set_label(std::move(option));
    return question;
}

route::ManagedComputeEgressRequest managedComputeEgressRequest(route::ManagedComputeInvocationPhase phase,
    const std::string& runId)
{
    route::ManagedComputeEgressRequest request;
    request.set_run_id(runId);
    request.set_operation_id("op-1");
    request.set_logical_call_id("call-1");
    request.set_phase(phase);
    // The pointers lead to string fields inside the request, so writing through them fills all
    // four digests in place.
    for (auto* digest : {request.mutable_request_sha256(), request.mutable_run_snapshot_sha256(),
             request.mutable_permission_profile_sha256(), request.mutable_routing_policy_sha256()})
        *digest = kDigest;
    auto* scope = request.mutable_scope();
    scope->set_profile_id("profile");
    scope->set_profile_generation(3);
    scope->set_space_id("space");
    scope->set_space_revision(9);
    auto* candidate = request.mutable_candidate();
    candidate->set_kind(route::EXECUTION_ROUTE_KIND_LAN);
    candidate->set_pool(route::EXECUTION_CANDIDATE_POOL_STANDARD);
    candidate->set_candidate_sha256(kDigest);
    // mutable_lan() creates the LAN details that the candidate's LAN route kind calls for; the
    // kind and the details have to change together.
    auto* lan = candidate->mutable_lan();
    lan->set_provider_node_id("node-7");
    lan->set_replica_id("replica-2");
    lan->set_capability_revision(4);
    lan->set_space_trust_sha256(kDigest);
    auto* model = lan->mutable_model();
    // The embedding phase picks the text-embedding worker with "bge-m3". Any other phase, not just
    // rerank, gets the rerank worker with "bge-reranker".
    const bool embedding = phase == route::MANAGED_COMPUTE_INVOCATION_PHASE_RAG_EMBEDDING;
    model->set_worker_type(embedding ? common::WORKER_TYPE_TEXT_EMBEDDING : common::WORKER_TYPE_RERANK);
    model->set_model_id(embedding ? "bge-m3" : "bge-reranker");
    model->set_revision("v2");
    model->set_model_assets_sha256(kDigest);
    return request;
}

// The run id goes to both the approval and the nested request, so the two name the same run.
// Unlike trustedToolApproval, this one comes from the runtime, is low risk and has no review or
// command.
llm::RunApproval managedComputeApproval(const std::string& id, const std::string& runId)
{
    auto approval = base(id, runId, llm::RUN_APPROVAL_TYPE_TOOL_EXECUTION, "");
    approval.set_related_tool_call_id("call-" + id);
    auto* tool = approval.mutable_tool_execution();
    tool->set_tool_call_id("call-" + id);
    tool->set_tool_name("managed_rag_remote_inference");
    tool->set_approval_kind(2);
    tool->set_risk_level(llm::TOOL_RISK_LEVEL_LOW);
    tool->set_call_source(llm::TOOL_CALL_SOURCE_RUNTIME);
    *tool->mutable_managed_compute_egress() =
        managedComputeEgressRequest(route::MANAGED_COMPUTE_INVOCATION_PHASE_RAG_RERANK, runId);
    return approval;
}

// Copies the approvals in the given order; an empty vector gives a successful reply with nothing
// pending.
llm::ListPendingRunApprovalsResponse pendingApprovalsReply(const std::vector<llm::RunApproval>& approvals)
{
    llm::ListPendingRunApprovalsResponse reply;
    reply.set_success(true);
    for (const auto& approval : approvals)
        *reply.add_approvals() = approval;
    return reply;
}

// Takes the approval by value, so the caller's copy stays pending while the one in the reply
// carries the new status. The status is set before the move, as the moved-from message no longer
// holds the approval.
llm::ResolveRunApprovalResponse resolvedReply(llm::RunApproval approval, llm::RunApprovalStatus status)
{
    llm::ResolveRunApprovalResponse reply;
    reply.set_success(true);
    approval.set_status(status);
    *reply.mutable_approval() = std::move(approval);
    return reply;
}

} // namespace tolvane::test
