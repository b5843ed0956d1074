/*
 * Turns a run approval from the protocol into the app's RunApproval record, with mapRunApproval as
 * the entry point and the file-local helpers each converting one nested message. Nested details
 * are converted only when the message carries them, so an absent part leaves the record's default
 * in place. Enumerations mostly pass through enumOrUnspecified with the highest known member as
 * the bound, which has to move when a member is appended. Strings, digests and lists are copied
 * into the record. No state is kept between calls.
 */
#include "features/chat/domain/run_approval_mapping.h"

#include "core/services/wire_record_list.h"
#include "core/utils/enum_fallback.h"
#include "features/chat/domain/stream_payload_mapping.h"

#include "features/llm/data/chat/chat_message_reading.h"
#include "features/llm/data/runs/tool_call_text.h"

namespace tolvane {

namespace llm = brivanta::facade::llm;
using StreamPayloadMapping::text;

namespace {

// Used for digests, which are binary rather than text: the length comes from the std::string, so
// zero bytes inside the value are kept.
QByteArray bytes(const std::string& value)
{
    return QByteArray::fromStdString(value);
}

// Reasons with numbers 1..last keep their order; any other number is left out.
template <typename Reason, typename Repeated>
QList<Reason> knownReasons(const Repeated& values, Reason last)
{
    // The static_cast is only reached for numbers in range, so the list never holds a value
    // without a named member. Duplicates stay. With 14 as the last reason, the input 3, 0, 15, 3
    // gives 3, 3.
    QList<Reason> reasons;
    for (const int value : values)
        if (value >= 1 && value <= static_cast<int>(last))
            reasons.append(static_cast<Reason>(value));
    return reasons;
}

// Deduces the element type from the protobuf container, so one template serves repeated messages,
// strings and numbers. The elements are copied, which lets the list outlive the message it came
// from.
template <typename Repeated>
auto copies(const Repeated& repeated)
{
    return QList<typename Repeated::value_type>(repeated.begin(), repeated.end());
}

// Converts one question together with the limits on its answer. mapRunApproval runs it over the
// repeated questions through wireRecordList.
UserQuestionItem questionItem(const llm::UserQuestionItem& message)
{
    UserQuestionItem item;
    item.questionId = text(message.question_id());
    item.question = text(message.question());
    for (const auto& option : message.options())
        item.options.append({text(option.label())});
    item.multiSelect = message.multi_select();
    item.isSecret = message.is_secret();
    item.inputKind = enumOrUnspecified(message.input_kind(), UserInputKind::multiSelect);
    const auto& bounds = message.constraints();
    auto& constraints = item.constraints;
    constraints.required = bounds.required();
    // Each limit is tested for presence because an unset protobuf field reads as 0. A minimum
    // length sent as 0 is therefore stored as a limit, while an unsent one leaves the record's
    // default. The same holds for the five limits below.
    if (bounds.has_min_length())
        constraints.minLength = bounds.min_length();
    if (bounds.has_max_length())
        constraints.maxLength = bounds.max_length();
    if (bounds.has_minimum_integer())
        constraints.minimumInteger = bounds.minimum_integer();
    if (bounds.has_maximum_integer())
        constraints.maximumInteger = bounds.maximum_integer();
    if (bounds.has_minimum_number())
        constraints.minimumNumber = bounds.minimum_number();
    if (bounds.has_maximum_number())
        constraints.maximumNumber = bounds.maximum_number();
    return item;
}

// Shared by tool and lifecycle-hook approvals. It only copies what was reported and passes no
// judgement; that is left to RunApprovalReview::isTrustedProjection, which rebuilds a message from
// these fields.
RunApprovalReview review(const llm::RunApprovalReview& message)
{
    RunApprovalReview review;
    review.reviewerKind = enumOrUnspecified(message.reviewer_kind(), RunApprovalReviewerKind::isolatedAgent);
    review.recommendation = enumOrUnspecified(message.recommendation(), RunApprovalReviewRecommendation::reject);
    // The bound is the last member of RunApprovalReviewReason, number 14. A reason added after it
    // is dropped from the list until this argument is changed as well.
    review.reasons = knownReasons(message.reasons(), RunApprovalReviewReason::isolatedAgentUnavailable);
    review.permissionEvaluations = copies(message.permission_evaluations());
    review.advisoryOnly = message.advisory_only();
    review.hostPolicyFinal = message.host_policy_final();
    if (message.has_parameter_safety()) {
        const auto& safety = message.parameter_safety();
        // The values are matched to the struct's members by position. Three neighbouring counts
        // are ints and two neighbouring flags are bools, so swapping members of the same type in
        // the struct would still compile and would silently mix up the figures.
        review.parameterSafety = RunApprovalParameterSafetySummary{
            enumOrUnspecified(safety.validation_kind(), RunApprovalParameterValidationKind::hostPolicyAnalyzed),
            static_cast<int>(safety.top_level_field_count()), static_cast<int>(safety.total_value_count()),
            static_cast<int>(safety.maximum_depth()), safety.raw_values_excluded(),
            safety.secret_values_excluded()};
    }
    const auto& history = message.history_evidence();
    // Evidence of another identity scope is dropped and historyEvidence stays empty. The record
    // has no scope field, and the conversion back to a message writes the project-capability scope
    // unconditionally, so letting another scope in here would relabel it. Reading the scope from
    // the reference above is harmless when the evidence is unset, since protobuf then returns a
    // default instance.
    if (message.has_history_evidence()
        && history.identity_scope() == llm::RUN_APPROVAL_HISTORY_IDENTITY_SCOPE_PROJECT_CAPABILITY) {
        RunApprovalHistoryEvidence evidence;
        evidence.approvedCount = static_cast<int>(history.approved_count());
        evidence.rejectedCount = static_cast<int>(history.rejected_count());
        evidence.cancelledCount = static_cast<int>(history.cancelled_count());
        evidence.latestDecision = enumOrUnspecified(history.latest_decision(), RunApprovalHistoryDecision::cancelled);
        // Without this test a missing time would be converted from a default timestamp, which
        // stands for the start of 1970, and would look like a real decision time.
        if (history.has_latest_resolved_at())
            evidence.latestResolvedAt = ChatMessageReading::toDateTime(history.latest_resolved_at());
        evidence.observationLimit = static_cast<int>(history.observation_limit());
        evidence.advisoryOnly = history.advisory_only();
        review.historyEvidence = evidence;
    }
    return review;
}

RunToolApprovalDetails toolDetails(const llm::RunToolApprovalDetails& message)
{
    RunToolApprovalDetails details;
    details.toolCallId = text(message.tool_call_id());
    details.toolName = text(message.tool_name());
    // Approval kind, risk level and call source are handed over as they come, without the
    // unspecified fallback used elsewhere, so code that switches on them has to cope with unknown
    // numbers itself.
    details.approvalKind = message.approval_kind();
    details.riskLevel = message.risk_level();
    details.callSource = message.call_source();
    details.arguments = toolArgumentsText(message.arguments());
    details.command = text(message.command());
    details.workspace = text(message.workspace());
    details.riskReasons = knownReasons(message.risk_reasons(), RunToolApprovalRiskReason::workspaceBoundaryUnproven);
    if (message.has_review())
        details.review = review(message.review());
    // The optional is filled by constructing its value directly from the protocol message; without
    // the field it stays empty.
    if (message.has_managed_compute_egress())
        details.managedComputeEgress.emplace(message.managed_compute_egress());
    return details;
}

// Accepts a number only if it equals a named member, so a number in a gap between members would
// also read as unspecified, which a simple upper bound would not ensure. The switch has no
// default, which lets a compiler warn when a new member is not listed here.
RunLifecycleHookEventKind hookEventKind(int value)
{
    const auto kind = static_cast<RunLifecycleHookEventKind>(value);
    switch (kind) {
    case RunLifecycleHookEventKind::sessionStarted:
    case RunLifecycleHookEventKind::sessionSuspending:
    case RunLifecycleHookEventKind::sessionResumed:
    case RunLifecycleHookEventKind::runStarted:
    case RunLifecycleHookEventKind::runCompleted:
    case RunLifecycleHookEventKind::runFailed:
    case RunLifecycleHookEventKind::runCancelled:
    case RunLifecycleHookEventKind::subAgentStarted:
    case RunLifecycleHookEventKind::subAgentCompleted:
    case RunLifecycleHookEventKind::subAgentFailed:
    case RunLifecycleHookEventKind::toolBeforeExecute:
    case RunLifecycleHookEventKind::toolCompleted:
    case RunLifecycleHookEventKind::toolFailed:
    case RunLifecycleHookEventKind::compactionStarted:
    case RunLifecycleHookEventKind::compactionCompleted:
    case RunLifecycleHookEventKind::compactionFailed:
        return kind;
    case RunLifecycleHookEventKind::unspecified:
        break;
    }
    return RunLifecycleHookEventKind::unspecified;
}

RunLifecycleHookApprovalDetails hookDetails(const llm::RunLifecycleHookApprovalDetails& message)
{
    RunLifecycleHookApprovalDetails details;
    details.invocationId = text(message.invocation_id());
    details.hookId = text(message.hook_id());
    details.handlerId = text(message.handler_id());
    details.eventKind = hookEventKind(message.event_kind());
    details.requiredAccesses = copies(message.required_accesses());
    if (message.has_review())
        details.review = review(message.review());
    return details;
}

// The three digests go through bytes() and stay binary, not hex text. Kind and operation are
// passed on without a fallback for unknown numbers.
RunConnectorActionApprovalDetails connectorDetails(const llm::RunConnectorActionApprovalDetails& message)
{
    RunConnectorActionApprovalDetails details;
    details.actionId = text(message.action_id());
    details.actionSha256 = bytes(message.action_sha256());
    details.integrationId = text(message.integration_id());
    details.kind = message.kind();
    details.operation = message.operation();
    // A separate copy through the bytes, as the connector service sends it back.
    details.target.ParseFromString(message.target().SerializeAsString());
    details.accountRevision = message.account_revision();
    details.capabilitySha256 = bytes(message.capability_sha256());
    details.permissionProfileRevision = message.permission_profile_revision();
    details.permissionProfileSha256 = bytes(message.permission_profile_sha256());
    return details;
}

// The total is taken as reported and is not recomputed from the line subtotals, so the two need
// not agree. Lines keep their order, and a quote without lines gives an empty list.
RunCostQuote costQuote(const llm::RunCostQuote& message)
{
    RunCostQuote quote;
    for (const auto& line : message.lines())
        quote.lines.append({text(line.ability_id()), copies(line.labels()), line.subtotal()});
    quote.totalAmount = message.total_amount();
    quote.approvedMaxAmount = message.approved_max_amount();
    quote.availableBalance = message.available_balance();
    return quote;
}

} // namespace

// The approval's type is not consulted when the details are filled: each part depends only on its
// own presence. A reader should therefore test the optional it needs rather than infer it from the
// type.
RunApproval mapRunApproval(const llm::RunApproval& message)
{
    RunApproval approval;
    approval.approvalId = text(message.approval_id());
    approval.projectId = text(message.project_id());
    approval.runId = text(message.run_id());
    approval.type = enumOrUnspecified(message.type(), RunApprovalType::connectorAction);
    approval.status = enumOrUnspecified(message.status(), RunApprovalStatus::answered);
    approval.riskLevel = enumOrUnspecified(message.risk_level(), RunApprovalRiskLevel::high);
    approval.title = text(message.title());
    approval.description = text(message.description());
    approval.questions = wireRecordList<QList>(message.questions(), questionItem);
    approval.relatedToolCallId = text(message.related_tool_call_id());
    approval.relatedArtifactId = text(message.related_artifact_id());
    if (message.has_cost_quote())
        approval.costQuote = costQuote(message.cost_quote());
    if (message.has_tool_execution())
        approval.toolExecution = toolDetails(message.tool_execution());
    if (message.has_lifecycle_hook())
        approval.lifecycleHook = hookDetails(message.lifecycle_hook());
    if (message.has_file_changes()) {
        const auto& changes = message.file_changes();
        approval.fileChanges = RunFileChangesApprovalDetails{bytes(changes.review_sha256()),
            copies(changes.required_accesses()), changes.total_files()};
    }
    if (message.has_connector_action())
        approval.connectorAction = connectorDetails(message.connector_action());
    if (message.has_mcp_elicitation()) {
        const auto& context = message.mcp_elicitation();
        approval.mcpElicitation = MCPElicitationContext{
            enumOrUnspecified(context.mode(), MCPElicitationMode::urlAuthentication), text(context.server_id()),
            text(context.message()), text(context.authentication_url())};
    }
    // A timeout is stored only for the action that continues without an answer. With that action
    // and timeout_ms 30000 the record gets 30000 milliseconds; with another action the same
    // timeout is ignored and the field keeps its default.
    if (message.has_auto_resolution()
        && message.auto_resolution().action()
            == llm::USER_QUESTION_AUTO_RESOLUTION_ACTION_CONTINUE_WITHOUT_ANSWER)
        approval.autoResolveAfter = std::chrono::milliseconds(message.auto_resolution().timeout_ms());
    if (message.has_created_at())
        approval.createdAt = ChatMessageReading::toDateTime(message.created_at());
    return approval;
}

} // namespace tolvane
