/*
 * Builds the texts of an approval tile. approvalSubtitle switches on the type and hands the longer
 * cases to helpers, which collect lines and join them; the enum labels serve those lines and the
 * title. Where a case reads evidence that may be absent, a check comes before the dereference: an
 * identity rule, whose failure gives a fixed text saying that approval is barred, or a plain
 * presence test that falls back to the description. Time and language come in as arguments;
 * language reaches just the quote's line labels, while the other fixed wording goes through tr.
 */
#include "features/run_workspace/approvals/run_approval_labels.h"

#include "features/run_workspace/approvals/run_approval_deadline.h"
#include "features/run_workspace/approvals/run_approval_trust.h"

#include "features/chat/presentation/message/stream_failure_text.h"

#include "core/features/feature_registry.h"
#include "core/i18n/joined_text.h"
#include "core/i18n/localized_text.h"
#include "core/i18n/tr.h"

#include <QStringList>

namespace tolvane {

namespace {

const QString kLineBreak = QStringLiteral("\n");

// Drops empty lines before joining, so a caller can append an optional part without testing it:
// "a", "" and "b" give two lines with no gap between them.
QString joinNonEmpty(const QStringList& lines)
{
    QStringList kept;
    for (const QString& line : lines) {
        if (!line.isEmpty())
            kept.append(line);
    }
    return joinedParts(kept, kLineBreak);
}

QString labelled(const QString& label, const QString& value)
{
    return joinedParts({label, value}, QStringLiteral(": "));
}

// A heading over the lines it names: "标题:\n…".
QString headed(const QString& heading, const QString& body)
{
    // The empty second part is there for its separator: joining "Risks" with nothing by ":" leaves
    // "Risks:", and the outer join puts the body under it.
    return joinedParts({joinedParts({heading, QString()}, QStringLiteral(":")), body}, kLineBreak);
}

// Gathers the lines in reading order: the tool, its description, the review's advice and evidence,
// the risks, and last the raw call data. Empty parts are left for joinNonEmpty to remove at the
// end.
QString toolSubtitle(const RunApproval& approval)
{
    // This check has to stay ahead of the two dereferences below, since the tool record and its
    // review may be absent. A failed check also hides the tool name and arguments, leaving just
    // the notice.
    if (!hasTrustedToolApprovalIdentity(approval))
        return tr(QStringLiteral("llm.approval.tool_invalid"), QStringLiteral("工具审批元数据不完整，已禁止批准。"));
    const auto& tool = *approval.toolExecution;
    const auto& review = *tool.review;   // present: the identity rule requires it
    QStringList lines;
    lines << labelled(tr(QStringLiteral("llm.approval.tool_name"), QStringLiteral("工具")), tool.toolName);
    lines << approval.description;
    lines << labelled(tr(QStringLiteral("llm.approval.review.title"), QStringLiteral("只读安全审查")),
        approvalReviewRecommendationLabel(review.recommendation));
    // Stands right under the recommendation, which may read as an approval: the text says that the
    // advice grants nothing by itself.
    lines << tr(QStringLiteral("llm.approval.review.advisory"),
        QStringLiteral("该建议不会自动授权；权限配置与你的决定始终优先。"));
    if (review.parameterSafety) {
        const auto& safety = *review.parameterSafety;
        // Only the validation verdict and two counts go into this line; no parameter value does.
        lines << tr(QStringLiteral("llm.approval.review.parameter_summary"),
            QStringLiteral("Parameter safety: {validation}; {fields} top-level fields, {values} bounded values. "
                           "Raw and Secret values are excluded."),
            {{QStringLiteral("validation"), parameterValidationLabel(safety.validationKind)},
             {QStringLiteral("fields"), safety.topLevelFieldCount},
             {QStringLiteral("values"), safety.totalValueCount}});
    }
    // Absent history adds no line, whereas a record with zero counts is still shown, as 0
    // approved, 0 rejected and 0 cancelled.
    if (review.historyEvidence) {
        const auto& history = *review.historyEvidence;
        lines << tr(QStringLiteral("llm.approval.review.history_summary"),
            QStringLiteral("Same capability history: {approved} approved, {rejected} rejected, {cancelled} cancelled. "
                           "History is advisory only."),
            {{QStringLiteral("approved"), history.approvedCount},
             {QStringLiteral("rejected"), history.rejectedCount},
             {QStringLiteral("cancelled"), history.cancelledCount}});
    }
    for (const auto reason : review.reasons)
        lines << bulleted(approvalReviewReasonLabel(reason));
    if (!tool.riskReasons.isEmpty()) {
        QStringList risks;
        // The key comes from the reason and tr gets no fallback text here, so the wording rests on
        // the translation entry for that key.
        for (const auto reason : tool.riskReasons)
            risks << bulleted(tr(runToolApprovalRiskReasonI18nKey(reason)));
        lines << headed(tr(QStringLiteral("notification.tool_approval.risk_reasons.title")), joinedParts(risks, kLineBreak));
    }
    // These three come from the call itself and are shown unaltered under headings that call them
    // untrusted. An empty value is skipped together with its heading, so no heading stands over
    // nothing.
    QStringList untrusted;
    const auto addUntrusted = [&untrusted](const QString& label, const QString& value) {
        if (!value.isEmpty())
            untrusted << headed(label, value);
    };
    addUntrusted(tr(QStringLiteral("llm.approval.tool_arguments"), QStringLiteral("不可信参数")), tool.arguments);
    addUntrusted(tr(QStringLiteral("llm.approval.tool_command"), QStringLiteral("不可信命令")), tool.command);
    addUntrusted(tr(QStringLiteral("llm.approval.tool_workspace"), QStringLiteral("不可信工作目录")), tool.workspace);
    lines << joinedParts(untrusted, kLineBreak);
    return joinNonEmpty(lines);
}

QString lifecycleHookSubtitle(const RunApproval& approval)
{
    // Incomplete evidence ends here with the notice, before lifecycleHook is dereferenced.
    if (!hasTrustedLifecycleHookApprovalIdentity(approval)) {
        return tr(QStringLiteral("llm.approval.lifecycle_hook.invalid"),
            QStringLiteral("Lifecycle Hook 权限证据不完整，已禁止批准。"));
    }
    const auto& hook = *approval.lifecycleHook;
    // Joined without the empty-line filter of joinNonEmpty, so the hook, handler, event and
    // invocation lines keep their places.
    return joinedParts(QStringList{
        tr(QStringLiteral("llm.approval.lifecycle_hook.once_only"),
            QStringLiteral("仅批准当前调用；不会修改权限配置，也不会授权后续调用。")),
        labelled(tr(QStringLiteral("llm.approval.lifecycle_hook.hook"), QStringLiteral("Hook")), hook.hookId),
        labelled(tr(QStringLiteral("llm.approval.lifecycle_hook.handler"), QStringLiteral("受管处理器")), hook.handlerId),
        labelled(tr(QStringLiteral("llm.approval.lifecycle_hook.event"), QStringLiteral("事件")),
            lifecycleHookEventLabel(hook.eventKind)),
        labelled(tr(QStringLiteral("llm.approval.lifecycle_hook.invocation"), QStringLiteral("Invocation")),
            hook.invocationId),
    }, kLineBreak);
}

// Requires a quote: costQuote is dereferenced unchecked, and approvalSubtitle calls this only
// after testing for it.
QString costSubtitle(const RunApproval& approval, Language language)
{
    const auto& quote = *approval.costQuote;
    QStringList parts;
    // Each quote line becomes a label with its subtotal; subtotals of 30 and 12 read "A: 30 · B:
    // 12" on one line.
    for (const auto& line : quote.lines)
        parts << costLineLabel(line, language) + QStringLiteral(": ") + QString::number(line.subtotal);
    // The limit shown is approvedMaxAmount; the approve button tests the balance against
    // totalAmount, so the two figures here do not by themselves tell whether it is enabled.
    return joinNonEmpty({approval.description, joinedParts(parts, QStringLiteral(" · ")),
        tr(QStringLiteral("llm.approval.cost_balance"), QStringLiteral("可用 {available} / 上限 {limit}"),
            {{QStringLiteral("available"), QString::number(quote.availableBalance)},
             {QStringLiteral("limit"), QString::number(quote.approvedMaxAmount)}})});
}

// Server context wins over the countdown: with mcpElicitation present no time is shown, even if
// the approval also carries an automatic resolution.
QString userInputSubtitle(const RunApproval& approval, const QDateTime& now)
{
    if (approval.mcpElicitation) {
        const auto& context = *approval.mcpElicitation;
        // An empty id yields an empty string instead of a bare label, so joinNonEmpty can drop the
        // line.
        const QString server = context.serverId.isEmpty()
            ? QString()
            : labelled(tr(QStringLiteral("llm.approval.mcp_server"), QStringLiteral("MCP server")), context.serverId);
        return joinNonEmpty({server, context.message, approval.description});
    }
    const auto deadline = autoResolutionDeadline(approval);
    // A span without a creation time gives no deadline; then the description stands alone.
    if (!approval.autoResolveAfter || !deadline)
        return approval.description;
    // The seconds are rounded up and the wording switches at the deadline itself, so the countdown
    // never reads 0: 2,500 ms left shows 3, 1 ms shows 1, and at 0 ms the continuing text takes
    // over.
    const QString countdown = deadlineHasPassed(deadline, now)
        ? tr(QStringLiteral("llm.user_question.auto_resolving"), QStringLiteral("Continuing without an answer…"))
        : tr(QStringLiteral("llm.user_question.auto_resolves_in"), QStringLiteral("Continues without an answer in {seconds}s"),
              {{QStringLiteral("seconds"), remainingSeconds(*deadline, now)}});
    return joinNonEmpty({approval.description, countdown});
}

} // namespace

QString approvalTypeLabel(RunApprovalType type)
{
    // With no default, a compiler that checks enum switches can report a type added later; until
    // it gets a case, it reads as unknown.
    switch (type) {
    case RunApprovalType::manual: return tr(QStringLiteral("llm.approval.type.manual"), QStringLiteral("需要确认"));
    case RunApprovalType::agentStep: return tr(QStringLiteral("llm.approval.type.agent_step"), QStringLiteral("步骤确认"));
    case RunApprovalType::fileChanges:
        return tr(QStringLiteral("llm.approval.type.file_changes"), QStringLiteral("文件变更"));
    case RunApprovalType::userInput: return tr(QStringLiteral("llm.approval.type.user_input"), QStringLiteral("等待回答"));
    case RunApprovalType::toolExecution:
        return tr(QStringLiteral("llm.approval.type.tool_execution"), QStringLiteral("工具执行"));
    case RunApprovalType::runCost:
    case RunApprovalType::runCostLimit: return tr(QStringLiteral("llm.approval.type.run_cost"), QStringLiteral("费用确认"));
    case RunApprovalType::dataProcessing:
        return tr(QStringLiteral("llm.approval.type.data_processing"), QStringLiteral("数据处理"));
    case RunApprovalType::lifecycleHook:
        return tr(QStringLiteral("llm.approval.type.lifecycle_hook"), QStringLiteral("Lifecycle Hook 单次权限"));
    case RunApprovalType::connectorAction:
        return tr(QStringLiteral("connector.approval.title"), QStringLiteral("连接器逐动作审批"));
    case RunApprovalType::unspecified: break;
    }
    return tr(QStringLiteral("llm.approval.type.unknown"), QStringLiteral("未知审批"));
}

QString approvalTitle(const RunApproval& approval)
{
    // The title of a data processing approval is fixed, so an incoming approval.title cannot
    // reword what the user consents to.
    if (approval.type == RunApprovalType::dataProcessing)
        return tr(QStringLiteral("llm.approval.data_processing_title"), QStringLiteral("确认远端数据处理"));
    return approval.title.isEmpty() ? approvalTypeLabel(approval.type) : approval.title;
}

QString approvalRiskText(RunApprovalRiskLevel risk)
{
    // The levels named here are high, low and safe; medium and unknown risk appear as review
    // reasons through approvalReviewReasonLabel.
    switch (risk) {
    case RunApprovalRiskLevel::high: return tr(QStringLiteral("llm.approval.risk.high"), QStringLiteral("高风险"));
    case RunApprovalRiskLevel::low: return tr(QStringLiteral("llm.approval.risk.low"), QStringLiteral("低风险"));
    case RunApprovalRiskLevel::safe: return tr(QStringLiteral("llm.approval.risk.safe"), QStringLiteral("安全"));
    case RunApprovalRiskLevel::unspecified: break;
    }
    return {};
}

QString approvalReviewRecommendationLabel(RunApprovalReviewRecommendation recommendation)
{
    switch (recommendation) {
    case RunApprovalReviewRecommendation::requireUserReview:
        return tr(QStringLiteral("llm.approval.review.require_user"), QStringLiteral("需要人工复核"));
    case RunApprovalReviewRecommendation::approve:
        return tr(QStringLiteral("llm.approval.review.approve"), QStringLiteral("建议批准"));
    case RunApprovalReviewRecommendation::reject:
        return tr(QStringLiteral("llm.approval.review.reject"), QStringLiteral("建议拒绝"));
    case RunApprovalReviewRecommendation::unspecified: break;
    }
    // An unspecified verdict is named invalid instead of being left blank, so the review line of
    // the tool subtitle still says something definite.
    return tr(QStringLiteral("llm.approval.review.invalid"), QStringLiteral("审查结果无效"));
}

QString parameterValidationLabel(RunApprovalParameterValidationKind kind)
{
    switch (kind) {
    case RunApprovalParameterValidationKind::notApplicable:
        return tr(QStringLiteral("llm.approval.review.parameter.not_applicable"), QStringLiteral("不适用"));
    case RunApprovalParameterValidationKind::boundedStructure:
        return tr(QStringLiteral("llm.approval.review.parameter.bounded_structure"), QStringLiteral("已通过有界结构解析"));
    case RunApprovalParameterValidationKind::hostPolicyAnalyzed:
        return tr(QStringLiteral("llm.approval.review.parameter.host_policy_analyzed"), QStringLiteral("已通过宿主策略分析"));
    case RunApprovalParameterValidationKind::unspecified: break;
    }
    // Shares its key with the invalid recommendation, so a change to that translation shows in
    // both places.
    return tr(QStringLiteral("llm.approval.review.invalid"), QStringLiteral("审查结果无效"));
}

QString approvalReviewReasonLabel(RunApprovalReviewReason reason)
{
    using R = RunApprovalReviewReason;
    switch (reason) {
    case R::permissionAsk:
        return tr(QStringLiteral("llm.approval.review.reason.permission_ask"), QStringLiteral("至少一项资源权限要求逐次确认"));
    case R::permissionDeny:
        return tr(QStringLiteral("llm.approval.review.reason.permission_deny"), QStringLiteral("宿主策略拒绝了所需资源"));
    case R::allRequiredAccessAllowed:
        return tr(QStringLiteral("llm.approval.review.reason.all_allowed"),
            QStringLiteral("所需资源均在当前权限配置范围内"));
    case R::highRisk: return tr(QStringLiteral("llm.approval.review.reason.high_risk"), QStringLiteral("宿主判定为高风险"));
    case R::mediumRisk:
        return tr(QStringLiteral("llm.approval.review.reason.medium_risk"), QStringLiteral("宿主判定为中风险"));
    case R::unknownRisk: return tr(QStringLiteral("llm.approval.review.reason.unknown_risk"), QStringLiteral("风险等级未知"));
    case R::policyRequiresUser:
        return tr(QStringLiteral("llm.approval.review.reason.policy_requires_user"),
            QStringLiteral("宿主策略要求用户作出最终决定"));
    case R::incompleteEvidence:
        return tr(QStringLiteral("llm.approval.review.reason.incomplete_evidence"), QStringLiteral("强类型权限证据不完整"));
    case R::parameterEvidenceIncomplete:
        return tr(QStringLiteral("llm.approval.review.reason.parameter_evidence_incomplete"),
            QStringLiteral("宿主参数安全证据不完整"));
    case R::priorRejections:
        return tr(QStringLiteral("llm.approval.review.reason.prior_rejections"), QStringLiteral("相同能力身份存在历史拒绝记录"));
    case R::isolatedAgentSupports:
        return tr(QStringLiteral("llm.approval.review.reason.isolated_agent_supports"), QStringLiteral("隔离评审器支持宿主建议"));
    case R::isolatedAgentRequiresUser:
        return tr(QStringLiteral("llm.approval.review.reason.isolated_agent_requires_user"),
            QStringLiteral("隔离评审器要求用户确认"));
    case R::isolatedAgentOpposes:
        return tr(QStringLiteral("llm.approval.review.reason.isolated_agent_opposes"), QStringLiteral("隔离评审器建议拒绝"));
    case R::isolatedAgentUnavailable:
        return tr(QStringLiteral("llm.approval.review.reason.isolated_agent_unavailable"),
            QStringLiteral("隔离评审器不可用，已仅采用宿主规则"));
    }
    // A reason that matches no case gets an empty label here, unlike the two functions above,
    // which answer with the invalid text.
    return {};
}

QString lifecycleHookEventName(RunLifecycleHookEventKind kind)
{
    using K = RunLifecycleHookEventKind;
    // These strings are identifiers, not just display text: lifecycleHookEventLabel appends them
    // to a translation key, so changing one also changes the key looked up.
    switch (kind) {
    case K::sessionStarted: return QStringLiteral("sessionStarted");
    case K::sessionSuspending: return QStringLiteral("sessionSuspending");
    case K::sessionResumed: return QStringLiteral("sessionResumed");
    case K::runStarted: return QStringLiteral("runStarted");
    case K::runCompleted: return QStringLiteral("runCompleted");
    case K::runFailed: return QStringLiteral("runFailed");
    case K::runCancelled: return QStringLiteral("runCancelled");
    case K::subAgentStarted: return QStringLiteral("subAgentStarted");
    case K::subAgentCompleted: return QStringLiteral("subAgentCompleted");
    case K::subAgentFailed: return QStringLiteral("subAgentFailed");
    case K::toolBeforeExecute: return QStringLiteral("toolBeforeExecute");
    case K::toolCompleted: return QStringLiteral("toolCompleted");
    case K::toolFailed: return QStringLiteral("toolFailed");
    case K::compactionStarted: return QStringLiteral("compactionStarted");
    case K::compactionCompleted: return QStringLiteral("compactionCompleted");
    case K::compactionFailed: return QStringLiteral("compactionFailed");
    case K::unspecified: break;
    }
    return QStringLiteral("unspecified");
}

QString lifecycleHookEventLabel(RunLifecycleHookEventKind kind)
{
    const QString name = lifecycleHookEventName(kind);
    // For runStarted the key is "llm.lifecycle_hook.event.runStarted", with "runStarted" as the
    // fallback.
    return tr(QStringLiteral("llm.lifecycle_hook.event.") + name, name);
}

QString costLineLabel(const RunCostQuoteLine& line, Language language)
{
    // A registered feature wins over the quote's own labels, and its name goes through tr rather
    // than the language argument.
    if (const FeatureInfo* feature = FeatureRegistry::instance().getFeatureByKey(line.abilityId))
        return tr(feature->nameKey, feature->name);
    const QString localized = resolveLocalizedText(line.labels, language);
    return localized.isEmpty() ? line.abilityId : localized;
}

QString approvalSubtitle(const RunApproval& approval, const QDateTime& now, Language language)
{
    switch (approval.type) {
    case RunApprovalType::connectorAction: {
        // The connector action is dereferenced below, so the identity rule has to pass first.
        if (!hasTrustedConnectorActionIdentity(approval)) {
            return tr(QStringLiteral("connector.approval.invalid"), QStringLiteral("连接器动作绑定证据不完整，已禁止批准。"));
        }
        const auto& action = *approval.connectorAction;
        // The origin is used whenever the target has one; otherwise the resource id fills the
        // {target} slot.
        const QString target = action.target.has_browser_origin()
            ? QString::fromStdString(action.target.browser_origin())
            : QString::fromStdString(action.target.resource_id());
        return tr(QStringLiteral("connector.approval.description"),
            QStringLiteral("{integration} 将对 {target} 执行一次受限动作；批准仅绑定此动作摘要。"),
            {{QStringLiteral("integration"), action.integrationId}, {QStringLiteral("target"), target}});
    }
    // The description that came with the approval is not shown here; the user reads this fixed
    // text about data leaving the machine.
    case RunApprovalType::dataProcessing:
        return tr(QStringLiteral("llm.approval.data_processing_description"),
            QStringLiteral("本轮可能把问题、必要上下文、所选引用或联网检索关键词发送到本机之外。该授权独立于积分审批，仅对本轮有效。"));
    case RunApprovalType::fileChanges:
        if (!hasTrustedFileChangesApprovalIdentity(approval)) {
            return tr(QStringLiteral("llm.approval.file_changes_invalid"),
                QStringLiteral("文件变更审批证据不完整，已禁止批准。"));
        }
        return tr(QStringLiteral("llm.approval.file_changes_verified"),
            QStringLiteral("已绑定 {count} 个文件的审阅摘要；应用前会再次验证项目工作区写入/删除权限。"),
            {{QStringLiteral("count"), approval.fileChanges->totalFiles}});
    case RunApprovalType::toolExecution: return toolSubtitle(approval);
    case RunApprovalType::lifecycleHook: return lifecycleHookSubtitle(approval);
    // A cost approval without a quote falls through to its description, which keeps the
    // dereference in costSubtitle valid.
    case RunApprovalType::runCost:
        if (approval.costQuote)
            return costSubtitle(approval, language);
        break;
    case RunApprovalType::userInput:
        // A plain question with neither server context nor a resolution span takes the description
        // below.
        if (approval.mcpElicitation || approval.autoResolveAfter)
            return userInputSubtitle(approval, now);
        break;
    // Manual, agent step, cost limit and unspecified approvals have no text of their own here and
    // show the description.
    default: break;
    }
    return approval.description;
}

} // namespace tolvane
