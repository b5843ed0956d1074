/*
 * Decides which choices the user is offered on an approval, by checking that it carries complete
 * and consistent evidence for its type. decisionsAt() filters by status and time, then
 * offeredDecisions() applies isBound() and, for egress asks, isEgressDecidable(). A failed check
 * gives false or an empty list, not an exception. Absent protobuf fields read as defaults, which
 * is why so many tests look for empty ids and zero values.
 */
#include "features/llm/data/runs/run_approval_rules.h"

#include "features/llm/data/runs/user_question_answers.h"

#include <google/protobuf/util/message_differencer.h>

#include <set>

namespace tolvane {

namespace route = brivanta::facade::route;

namespace {

constexpr const char* kManagedInferenceTool = "managed_rag_remote_inference";

// Checks the length of the raw bytes only; nothing is recomputed or compared here.
bool isDigest(const std::string& bytes)
{
    return bytes.size() == RunApprovalRules::kDigestBytes;
}

// The tool call described must be the very one the approval refers to, so its id has to equal the
// related id. An empty id is refused first, since two empty ids would match.
bool toolBound(const llm::RunApproval& approval)
{
    if (!approval.has_tool_execution())
        return false;
    const auto& tool = approval.tool_execution();
    return !tool.tool_call_id().empty() && tool.tool_call_id() == approval.related_tool_call_id()
        && !tool.tool_name().empty() && tool.approval_kind() > 0
        && tool.risk_level() != llm::TOOL_RISK_LEVEL_UNSPECIFIED
        && tool.call_source() != llm::ToolCallSource{} && tool.has_review()
        && RunApprovalRules::isReviewComplete(tool.review());
}

bool hookBound(const llm::RunApproval& approval)
{
    if (!approval.has_lifecycle_hook())
        return false;
    const auto& hook = approval.lifecycle_hook();
    if (hook.invocation_id().empty() || hook.hook_id().empty() || hook.handler_id().empty()
        || hook.event_kind() == llm::LIFECYCLE_HOOK_EVENT_KIND_UNSPECIFIED
        || hook.required_accesses_size() == 0 || !hook.has_review()
        || !RunApprovalRules::isReviewComplete(hook.review()))
        return false;
    const auto& rules = hook.review().permission_evaluations();
    // The review holds one evaluation per required access, in the same order. Equal sizes are
    // needed before the loop, which uses one index for both lists.
    if (rules.size() != hook.required_accesses_size())
        return false;
    for (int i = 0; i < rules.size(); ++i) {
        if (!google::protobuf::util::MessageDifferencer::Equals(rules[i].access(), hook.required_accesses(i)))
            return false;
    }
    return true;
}

bool fileChangesBound(const llm::RunApproval& approval)
{
    if (!approval.has_file_changes())
        return false;
    const auto& changes = approval.file_changes();
    if (!isDigest(changes.review_sha256()) || changes.total_files() <= 0
        || changes.required_accesses_size() == 0)
        return false;
    // Each file operation may appear once, and only within the project workspace. A second entry
    // for the same operation makes insert() report false and the approval unbound.
    std::set<int> operations;
    for (const auto& access : changes.required_accesses()) {
        if (!access.has_file_system()
            || access.file_system().scope() != llm::AGENT_FILE_SYSTEM_SCOPE_PROJECT_WORKSPACE
            || !operations.insert(access.file_system().operation()).second)
            return false;
    }
    return true;
}

// Ties the approval to one connector action through the related artifact id, then requires all
// three digests, a chosen target and positive revisions. A target message without a selected case
// counts as no target.
bool connectorBound(const llm::RunApproval& approval)
{
    if (!approval.has_connector_action())
        return false;
    const auto& action = approval.connector_action();
    return !action.action_id().empty() && action.action_id() == approval.related_artifact_id()
        && isDigest(action.action_sha256()) && isDigest(action.capability_sha256())
        && isDigest(action.permission_profile_sha256()) && !action.integration_id().empty()
        && action.kind() != llm::AgentIntegrationKind{}
        && action.operation() != llm::AgentIntegrationOperation{} && action.has_target()
        && action.target().target_case() != llm::ConnectorActionTarget::TARGET_NOT_SET
        && action.account_revision() > 0 && action.permission_profile_revision() > 0;
}

} // namespace

// The types that ask to let the run do something; questions, costs and data processing fall to the
// default and get their own choices in offeredDecisions().
bool RunApprovalRules::isActionType(llm::RunApprovalType type)
{
    switch (type) {
    case llm::RUN_APPROVAL_TYPE_AGENT_STEP:
    case llm::RUN_APPROVAL_TYPE_FILE_CHANGES:
    case llm::RUN_APPROVAL_TYPE_TOOL_EXECUTION:
    case llm::RUN_APPROVAL_TYPE_LIFECYCLE_HOOK:
    case llm::RUN_APPROVAL_TYPE_CONNECTOR_ACTION:
        return true;
    default:
        return false;
    }
}

bool RunApprovalRules::isReviewComplete(const llm::RunApprovalReview& review)
{
    // The review must declare itself advice and leave the last word to host policy; one that
    // claims more is refused whatever it recommends.
    if (review.reviewer_kind() == llm::RUN_APPROVAL_REVIEWER_KIND_UNSPECIFIED
        || review.recommendation() == llm::RUN_APPROVAL_REVIEW_RECOMMENDATION_UNSPECIFIED
        || !review.advisory_only() || !review.host_policy_final())
        return false;
    return review.has_parameter_safety() && isParameterSafetyTrusted(review.parameter_safety())
        && review.has_history_evidence() && isHistoryEvidenceTrusted(review.history_evidence());
}

bool RunApprovalRules::isParameterSafetyTrusted(const llm::RunApprovalParameterSafetySummary& safety)
{
    if (!safety.raw_values_excluded() || !safety.secret_values_excluded())
        return false;
    switch (safety.validation_kind()) {
    case llm::RUN_APPROVAL_PARAMETER_VALIDATION_KIND_NOT_APPLICABLE:
        // With nothing to validate, all counts must be zero; one reported value would contradict
        // the kind.
        return safety.top_level_field_count() == 0 && safety.total_value_count() == 0
            && safety.maximum_depth() == 0;
    case llm::RUN_APPROVAL_PARAMETER_VALIDATION_KIND_BOUNDED_STRUCTURE:
    case llm::RUN_APPROVAL_PARAMETER_VALIDATION_KIND_HOST_POLICY_ANALYZED:
        // A validated structure has at least one level, so depth 0 means the summary was not
        // filled in.
        return safety.maximum_depth() > 0;
    default:
        return false;
    }
}

bool RunApprovalRules::isHistoryEvidenceTrusted(const llm::RunApprovalHistoryEvidence& history)
{
    if (history.identity_scope() != llm::RUN_APPROVAL_HISTORY_IDENTITY_SCOPE_PROJECT_CAPABILITY
        || history.observation_limit() < 1 || history.observation_limit() > 100
        || !history.advisory_only())
        return false;
    // The first operand is widened so that the whole sum is done in 64 bits. In 32 bits, counts of
    // 4294967295 and 1 would wrap to 0 and look like an empty history.
    const auto total = std::uint64_t{history.approved_count()} + history.rejected_count()
        + history.cancelled_count();
    // Counts and latest decision must agree: 2 approved and 1 rejected need a decision and a time,
    // while a total of 0 must have neither.
    if (total > 0)
        return history.latest_decision() != llm::RUN_APPROVAL_HISTORY_DECISION_UNSPECIFIED
            && history.has_latest_resolved_at();
    return history.latest_decision() == llm::RUN_APPROVAL_HISTORY_DECISION_UNSPECIFIED
        && !history.has_latest_resolved_at();
}

bool RunApprovalRules::isBound(const llm::RunApproval& approval)
{
    switch (approval.type()) {
    case llm::RUN_APPROVAL_TYPE_TOOL_EXECUTION:
        return toolBound(approval);
    case llm::RUN_APPROVAL_TYPE_LIFECYCLE_HOOK:
        return hookBound(approval);
    case llm::RUN_APPROVAL_TYPE_FILE_CHANGES:
        return fileChangesBound(approval);
    case llm::RUN_APPROVAL_TYPE_CONNECTOR_ACTION:
        return connectorBound(approval);
    default:
        // Types without a check of their own, agent steps among them, count as bound.
        return true;
    }
}

// Either sign is enough, so a tool with this name is held to the egress rules even when its egress
// details are absent. Such an ask is then undecidable, because isEgressDecidable() needs both
// signs.
bool RunApprovalRules::asksManagedComputeEgress(const llm::RunApproval& approval)
{
    return approval.has_tool_execution()
        && (approval.tool_execution().has_managed_compute_egress()
            || approval.tool_execution().tool_name() == kManagedInferenceTool);
}

bool RunApprovalRules::isEgressDecidable(const llm::RunApproval& approval,
    const std::optional<CapabilityRoutingScope>& currentScope)
{
    if (!approval.has_tool_execution() || !approval.tool_execution().has_managed_compute_egress()
        || approval.tool_execution().tool_name() != kManagedInferenceTool || !toolBound(approval))
        return false;
    const auto& egress = approval.tool_execution().managed_compute_egress();
    // The egress names its run separately, so it must match the approval's run; otherwise consent
    // for one run could be shown under another.
    if (!isEgressComplete(egress) || egress.run_id() != approval.run_id())
        return false;
    return matchesCurrentScope(egress.scope(), currentScope);
}

bool RunApprovalRules::isEgressComplete(const route::ManagedComputeEgressRequest& egress)
{
    // Only the embedding and rerank phases are accepted. The flag is kept because the worker type
    // further down must fit the phase.
    const bool embedding = egress.phase() == route::MANAGED_COMPUTE_INVOCATION_PHASE_RAG_EMBEDDING;
    if (!embedding && egress.phase() != route::MANAGED_COMPUTE_INVOCATION_PHASE_RAG_RERANK)
        return false;
    if (egress.run_id().empty() || egress.operation_id().empty() || egress.logical_call_id().empty())
        return false;
    // Taking the reference before has_scope() is fine: protobuf returns a default instance for an
    // absent message, and the test below refuses it.
    const auto& scope = egress.scope();
    if (!egress.has_scope() || scope.profile_id().empty() || scope.space_id().empty()
        || scope.profile_generation() == 0 || scope.space_revision() == 0)
        return false;
    const auto& candidate = egress.candidate();
    // The route must be a LAN one from the standard pool, since the fields checked next exist only
    // for that kind.
    if (candidate.kind() != route::EXECUTION_ROUTE_KIND_LAN
        || candidate.pool() != route::EXECUTION_CANDIDATE_POOL_STANDARD || !candidate.has_lan())
        return false;
    const auto& lan = candidate.lan();
    const auto& model = lan.model();
    if (lan.provider_node_id().empty() || lan.replica_id().empty() || model.model_id().empty()
        || model.revision().empty())
        return false;
    const auto workerType = embedding ? brivanta::client::common::WORKER_TYPE_TEXT_EMBEDDING
                                      : brivanta::client::common::WORKER_TYPE_RERANK;
    // An embedding phase with a rerank model, or the reverse, is refused as inconsistent.
    if (model.worker_type() != workerType || lan.capability_revision() == 0)
        return false;
    // Digests from the request, candidate, route and model are all required; one of the wrong
    // length refuses the whole egress.
    for (const std::string* digest : {&egress.request_sha256(), &egress.run_snapshot_sha256(),
             &egress.permission_profile_sha256(), &egress.routing_policy_sha256(),
             &candidate.candidate_sha256(), &lan.space_trust_sha256(), &model.model_assets_sha256()})
        if (!isDigest(*digest))
            return false;
    return true;
}

std::vector<llm::RunApprovalDecision> RunApprovalRules::offeredDecisions(const llm::RunApproval& approval,
    const std::optional<CapabilityRoutingScope>& currentScope)
{
    using D = llm::RunApprovalDecision;
    if (isActionType(approval.type())) {
        // An empty list means the user can neither approve nor reject here, so callers must handle
        // having no choices.
        if (!isBound(approval))
            return {};
        if (asksManagedComputeEgress(approval) && !isEgressDecidable(approval, currentScope))
            return {};
        return {D::RUN_APPROVAL_DECISION_APPROVE, D::RUN_APPROVAL_DECISION_REJECT};
    }
    switch (approval.type()) {
    case llm::RUN_APPROVAL_TYPE_USER_INPUT:
        return {D::RUN_APPROVAL_DECISION_ANSWER, D::RUN_APPROVAL_DECISION_CANCEL};
    case llm::RUN_APPROVAL_TYPE_RUN_COST:
        // Approval needs a quote the balance covers: with a total of 5, a balance of 5 offers both
        // choices and 4 offers rejection alone. A missing quote also leaves only rejection.
        if (approval.has_cost_quote()
            && approval.cost_quote().available_balance() >= approval.cost_quote().total_amount())
            return {D::RUN_APPROVAL_DECISION_APPROVE, D::RUN_APPROVAL_DECISION_REJECT};
        return {D::RUN_APPROVAL_DECISION_REJECT};
    case llm::RUN_APPROVAL_TYPE_DATA_PROCESSING:
        return {D::RUN_APPROVAL_DECISION_APPROVE, D::RUN_APPROVAL_DECISION_REJECT};
    default:
        return {};
    }
}

std::vector<llm::RunApprovalDecision> RunApprovalRules::decisionsAt(const llm::RunApproval& approval,
    const std::optional<CapabilityRoutingScope>& currentScope, const QDateTime& now)
{
    // The time test applies to every approval type, not just questions. The caller passes the
    // clock in, so an open view must ask again as time goes on.
    if (approval.status() != llm::RUN_APPROVAL_STATUS_PENDING
        || !UserQuestionAnswers::acceptsAnswersAt(approval, now))
        return {};
    return offeredDecisions(approval, currentScope);
}

} // namespace tolvane
