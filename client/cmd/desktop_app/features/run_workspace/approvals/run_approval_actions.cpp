/*
 * Turns an approval into the ordered controls of its tile. approvalActions runs its gates first:
 * status and deadline, then the identity rule for the types that need one, and a failed gate gives
 * an empty list. What passes goes to actionsOfType, which picks the list by type, and a busy tile
 * then disables the whole list. Nothing is kept between calls, so the result follows from the
 * three arguments.
 */
#include "features/run_workspace/approvals/run_approval_actions.h"

#include "features/run_workspace/approvals/run_approval_trust.h"

#include "core/i18n/tr.h"

namespace tolvane {

namespace {

ApprovalAction rejectAction(QString label)
{
    return {ApprovalActionKind::reject, ApprovalActionStyle::text, std::move(label), QStringLiteral("reject")};
}

std::vector<ApprovalAction> actionsOfType(const RunApproval& approval)
{
    switch (approval.type) {
    case RunApprovalType::runCost: {
        // A missing quote counts as not affordable, and a balance equal to the total is enough:
        // with a total of 150, a balance of 150 enables approve, while 149 keeps the button in
        // place but disabled, with the insufficient-credit label.
        const bool affordable = approval.costQuote && approval.costQuote->availableBalance >= approval.costQuote->totalAmount;
        ApprovalAction approve{ApprovalActionKind::approve, ApprovalActionStyle::filled,
            affordable ? tr(QStringLiteral("llm.approval.approve_cost"), QStringLiteral("批准并执行"))
                       : tr(QStringLiteral("llm.approval.insufficient_credit"), QStringLiteral("积分不足")),
            QStringLiteral("approve"), affordable, AppIcon::badge};
        return {rejectAction(tr(QStringLiteral("llm.approval.reject"), QStringLiteral("拒绝"))), approve};
    }
    case RunApprovalType::dataProcessing:
        return {rejectAction(tr(QStringLiteral("llm.approval.data_processing_reject"), QStringLiteral("不发送"))),
            {ApprovalActionKind::approve, ApprovalActionStyle::filled,
                tr(QStringLiteral("llm.approval.data_processing_approve"), QStringLiteral("仅本轮允许")),
                QStringLiteral("approve"), true, AppIcon::cloudSync}};
    case RunApprovalType::userInput: {
        std::vector<ApprovalAction> actions;
        if (approval.mcpElicitation && approval.mcpElicitation->mode == MCPElicitationMode::urlAuthentication) {
            actions.push_back({ApprovalActionKind::openAuthentication, ApprovalActionStyle::outlined,
                tr(QStringLiteral("llm.approval.open_authentication"), QStringLiteral("Open authentication")), {}, true,
                AppIcon::openInNew});
        }
        // This entry has no label or key word; it marks where the question fields stand among the
        // buttons.
        actions.push_back({ApprovalActionKind::questions});
        actions.push_back({ApprovalActionKind::cancel, ApprovalActionStyle::text,
            tr(QStringLiteral("common.cancel"), QStringLiteral("Cancel")), QStringLiteral("cancel")});
        actions.push_back({ApprovalActionKind::submitAnswers, ApprovalActionStyle::filled,
            tr(QStringLiteral("llm.approval.submit_answer"), QStringLiteral("提交回答")), QStringLiteral("answer"), true,
            AppIcon::arrowForward, true});
        return actions;
    }
    case RunApprovalType::agentStep:
    case RunApprovalType::fileChanges:
    case RunApprovalType::toolExecution:
    case RunApprovalType::lifecycleHook:
    case RunApprovalType::connectorAction:
        return {rejectAction(tr(QStringLiteral("llm.approval.reject"), QStringLiteral("拒绝"))),
            {ApprovalActionKind::autoApprove, ApprovalActionStyle::outlined,
                tr(QStringLiteral("llm.approval.auto_approve_run"), QStringLiteral("本轮自动确认")),
                QStringLiteral("auto_approve")},
            {ApprovalActionKind::approve, ApprovalActionStyle::filled,
                tr(QStringLiteral("llm.approval.approve"), QStringLiteral("通过")), QStringLiteral("approve")}};
    // These types fall through to the empty list, so an approval of them shows no controls even
    // while pending.
    case RunApprovalType::manual:
    case RunApprovalType::runCostLimit:
    case RunApprovalType::unspecified: break;
    }
    return {};
}

} // namespace

std::vector<ApprovalAction> approvalActions(const RunApproval& approval, bool deadlinePassed, bool busy)
{
    if (approval.status != RunApprovalStatus::pending || deadlinePassed)
        return {};
    if (requiresTrustedIdentity(approval.type) && !hasTrustedIdentity(approval))
        return {};
    auto actions = actionsOfType(approval);
    // Disabling, rather than dropping, keeps the same controls in the same order; the loop only
    // sets false, so an unaffordable approve is not switched on by it.
    if (busy) {
        for (auto& action : actions)
            action.enabled = false;
    }
    return actions;
}

} // namespace tolvane
