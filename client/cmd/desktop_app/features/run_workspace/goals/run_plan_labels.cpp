/*
 * Turns a run plan's enumerations into texts, icon names and colours, and picks what to show for a
 * plan node. For a list of nodes, latestAttempts() first indexes the plan's attempts by node;
 * attemptOf() then looks up a node's entry, and its result goes to shownNodeStatus() and
 * runPlanNodeSubtitle(). The status from shownNodeStatus() can in turn be given to the label and
 * icon functions. Nothing here changes the plan.
 */
#include "features/run_workspace/goals/run_plan_labels.h"

#include "features/run_workspace/goals/goal_labels.h"

#include "core/i18n/joined_text.h"
#include "core/i18n/tr_literal.h"
#include "core/theme/theme_data.h"

#include <QStringList>

namespace tolvane {

namespace {

// Uses the same key as the goal labels' fallback, so an unknown value reads alike in both places.
QString unknownPlanLabel()
{
    return t("common.unknown", "未知");
}

} // namespace

// Each named status has a text of its own, also where runPlanStatusIcon() gives several the same
// icon. An unspecified or out-of-range status reads as unknown.
QString runPlanStatusLabel(RunPlanNodeStatus status)
{
    switch (status) {
    case RunPlanNodeStatus::pending: return t("llm.run_plan.status.pending", "待开始");
    case RunPlanNodeStatus::ready: return t("llm.run_plan.status.ready", "可执行");
    case RunPlanNodeStatus::running: return t("llm.run_plan.status.running", "进行中");
    case RunPlanNodeStatus::waitingApproval: return t("llm.run_plan.status.waiting_approval", "等待批准");
    case RunPlanNodeStatus::waitingUser: return t("llm.run_plan.status.waiting_user", "等待用户");
    case RunPlanNodeStatus::blocked: return t("llm.run_plan.status.blocked", "受阻");
    case RunPlanNodeStatus::succeeded: return t("llm.run_plan.status.succeeded", "已完成");
    case RunPlanNodeStatus::failed: return t("llm.run_plan.status.failed", "失败");
    case RunPlanNodeStatus::cancelRequested: return t("llm.run_plan.status.cancel_requested", "正在取消");
    case RunPlanNodeStatus::cancelled: return t("llm.run_plan.status.cancelled", "已取消");
    case RunPlanNodeStatus::skipped: return t("llm.run_plan.status.skipped", "已跳过");
    case RunPlanNodeStatus::notApplicable: return t("llm.run_plan.status.not_applicable", "不适用");
    case RunPlanNodeStatus::resultStale: return t("llm.run_plan.status.result_stale", "结果需复核");
    case RunPlanNodeStatus::compensationRequired:
        return t("llm.run_plan.status.compensation_required", "需要补偿处理");
    case RunPlanNodeStatus::superseded: return t("llm.run_plan.status.superseded", "已被新步骤替代");
    case RunPlanNodeStatus::unspecified: break;
    }
    return unknownPlanLabel();
}

// Groups the statuses by what they mean to the user: the two waiting ones share the pause icon,
// and blocked, stale and compensation-required share the warning. The text beside the icon has to
// tell the members of a group apart.
QString runPlanStatusIcon(RunPlanNodeStatus status)
{
    switch (status) {
    case RunPlanNodeStatus::running: return QStringLiteral("play_circle_outline");
    case RunPlanNodeStatus::waitingApproval:
    case RunPlanNodeStatus::waitingUser: return QStringLiteral("pause_circle_outline");
    case RunPlanNodeStatus::blocked:
    case RunPlanNodeStatus::resultStale:
    case RunPlanNodeStatus::compensationRequired: return QStringLiteral("warning_amber");
    case RunPlanNodeStatus::succeeded: return QStringLiteral("check_circle_outline");
    case RunPlanNodeStatus::failed: return QStringLiteral("error_outline");
    case RunPlanNodeStatus::cancelRequested:
    case RunPlanNodeStatus::cancelled: return QStringLiteral("highlight_off");
    case RunPlanNodeStatus::skipped:
    case RunPlanNodeStatus::notApplicable: return QStringLiteral("skip_next");
    case RunPlanNodeStatus::superseded: return QStringLiteral("history_toggle_off");
    case RunPlanNodeStatus::pending:
    case RunPlanNodeStatus::ready:
    case RunPlanNodeStatus::unspecified: break;
    }
    // Pending and ready share the clock icon with unspecified and out-of-range values, so an
    // unknown status looks like a step that has not started.
    return QStringLiteral("schedule");
}

QString runPlanAssigneeLabel(RunPlanAssigneeKind kind)
{
    switch (kind) {
    case RunPlanAssigneeKind::currentAgent: return t("llm.run_plan.assignee.current", "当前 Agent");
    case RunPlanAssigneeKind::childAgent: return t("llm.run_plan.assignee.child", "子 Agent");
    case RunPlanAssigneeKind::collaborator: return t("llm.run_plan.assignee.collaborator", "协作会话");
    case RunPlanAssigneeKind::plugin: return t("llm.run_plan.assignee.plugin", "本地能力");
    case RunPlanAssigneeKind::lanProvider: return t("llm.run_plan.assignee.lan", "局域网能力");
    case RunPlanAssigneeKind::cloudProvider: return t("llm.run_plan.assignee.cloud", "云端能力");
    case RunPlanAssigneeKind::user: return t("llm.run_plan.assignee.user", "用户");
    case RunPlanAssigneeKind::unspecified: break;
    }
    // Empty, unlike the other labels here, because runPlanNodeSubtitle() drops empty parts; the
    // word for "unknown" would otherwise turn up in the subtitle of a node without an assignee.
    return QString();
}

// Says what caused a plan revision; who wrote it is a separate value, shown by
// runPlanAuthorLabel(). A revision caused by user guidance may thus carry an agent as its author.
QString runPlanSourceLabel(RunPlanRevisionSource source)
{
    switch (source) {
    case RunPlanRevisionSource::initialPlanning: return t("llm.run_plan.source.initial", "初始规划");
    case RunPlanRevisionSource::userGuidance: return t("llm.run_plan.source.user_guidance", "用户纠正");
    case RunPlanRevisionSource::goalUpdate: return t("llm.run_plan.source.goal_update", "目标更新");
    case RunPlanRevisionSource::parentGuidance: return t("llm.run_plan.source.parent_guidance", "父 Agent 指导");
    case RunPlanRevisionSource::childReport: return t("llm.run_plan.source.child_report", "子 Agent 回报");
    case RunPlanRevisionSource::collaboratorReport:
        return t("llm.run_plan.source.collaborator_report", "协作会话回报");
    case RunPlanRevisionSource::permissionChange: return t("llm.run_plan.source.permission_change", "权限变化");
    case RunPlanRevisionSource::approvalDecision: return t("llm.run_plan.source.approval", "审批结果");
    case RunPlanRevisionSource::providerChange: return t("llm.run_plan.source.provider", "执行能力变化");
    case RunPlanRevisionSource::checkpoint: return t("llm.run_plan.source.checkpoint", "检查点恢复");
    case RunPlanRevisionSource::toolResult: return t("llm.run_plan.source.result", "执行结果");
    case RunPlanRevisionSource::recovery: return t("llm.run_plan.source.recovery", "恢复对账");
    case RunPlanRevisionSource::unspecified: break;
    }
    return unknownPlanLabel();
}

// Unspecified authors read as unknown and not as empty, so a revision line keeps a visible author.
QString runPlanAuthorLabel(RunPlanRevisionAuthorKind kind)
{
    switch (kind) {
    case RunPlanRevisionAuthorKind::user: return t("llm.run_plan.author.user", "用户");
    case RunPlanRevisionAuthorKind::currentAgent: return t("llm.run_plan.author.current_agent", "当前 Agent");
    case RunPlanRevisionAuthorKind::parentAgent: return t("llm.run_plan.author.parent_agent", "父 Agent");
    case RunPlanRevisionAuthorKind::childAgent: return t("llm.run_plan.author.child_agent", "子 Agent");
    case RunPlanRevisionAuthorKind::collaborator: return t("llm.run_plan.author.collaborator", "协作会话");
    case RunPlanRevisionAuthorKind::hostPolicy: return t("llm.run_plan.author.host_policy", "安全策略");
    case RunPlanRevisionAuthorKind::recovery: return t("llm.run_plan.author.recovery", "恢复流程");
    case RunPlanRevisionAuthorKind::unspecified: break;
    }
    return unknownPlanLabel();
}

QString runPlanReconciliationLabel(RunPlanReconciliationStatus status)
{
    switch (status) {
    case RunPlanReconciliationStatus::current: return t("llm.run_plan.reconciliation.current", "当前有效");
    case RunPlanReconciliationStatus::stale: return t("llm.run_plan.reconciliation.stale", "需要复核");
    case RunPlanReconciliationStatus::revising: return t("llm.run_plan.reconciliation.revising", "正在修订");
    case RunPlanReconciliationStatus::recovered: return t("llm.run_plan.reconciliation.recovered", "已恢复");
    case RunPlanReconciliationStatus::interrupted: return t("llm.run_plan.reconciliation.interrupted", "已中断");
    case RunPlanReconciliationStatus::unspecified: break;
    }
    return unknownPlanLabel();
}

// Colour marks just the states that stand out: stale and interrupted in the error colour, revising
// in the primary one. Because of the default branch, a newly added status silently becomes
// neutral, so it needs a case here if it should stand out.
QColor runPlanReconciliationColor(RunPlanReconciliationStatus status, const ThemeData& theme)
{
    switch (status) {
    case RunPlanReconciliationStatus::stale:
    case RunPlanReconciliationStatus::interrupted: return theme.colorScheme.error;
    case RunPlanReconciliationStatus::revising: return theme.colorScheme.primary;
    default: break;
    }
    // A theme may leave onSurfaceVariant unset, and an invalid QColor is no usable text colour, so
    // onSurface steps in.
    return theme.colorScheme.onSurfaceVariant.isValid() ? theme.colorScheme.onSurfaceVariant
                                                        : theme.colorScheme.onSurface;
}

// Inserting under an existing key replaces the value, so the last attempt in the list wins:
// attempts for nodes A, B, A leave the third one under A. "Latest" therefore means list order; no
// time or number is compared, and the plan must list attempts oldest first.
QHash<QString, RunPlanAttempt> latestAttempts(const RunPlan& plan)
{
    QHash<QString, RunPlanAttempt> latest;
    for (const RunPlanAttempt& attempt : plan.attempts)
        latest.insert(attempt.nodeId, attempt);
    return latest;
}

// Returns a copy, so the result stays valid after the hash changes or is destroyed. A node that
// was never attempted gives an empty value, which the two functions below accept.
std::optional<RunPlanAttempt> attemptOf(const QHash<QString, RunPlanAttempt>& latest, const QString& nodeId)
{
    const auto found = latest.constFind(nodeId);
    if (found == latest.constEnd())
        return std::nullopt;
    return *found;
}

// The attempt's outcome takes precedence over the node's own status: a node still marked ready
// whose attempt is running shows as running. This also hides finer node states, such as waiting
// for approval, for as long as the attempt has a specified outcome.
RunPlanNodeStatus shownNodeStatus(const RunPlanNode& node, const std::optional<RunPlanAttempt>& attempt)
{
    if (!attempt)
        return node.status;
    switch (attempt->outcome) {
    case RunPlanAttemptOutcome::succeeded: return RunPlanNodeStatus::succeeded;
    case RunPlanAttemptOutcome::failed: return RunPlanNodeStatus::failed;
    case RunPlanAttemptOutcome::cancelled: return RunPlanNodeStatus::cancelled;
    case RunPlanAttemptOutcome::skipped: return RunPlanNodeStatus::skipped;
    case RunPlanAttemptOutcome::running: return RunPlanNodeStatus::running;
    // An attempt without a stated outcome says nothing about the node, so the node's own status is
    // shown, as it is with no attempt.
    case RunPlanAttemptOutcome::unspecified: break;
    }
    return node.status;
}

// Collects up to three parts in a fixed order: the node's summary, its assignee and the attempt's
// result. A node with a summary and an assignee but no attempt gives two parts, so no separator is
// left dangling.
QString runPlanNodeSubtitle(const RunPlanNode& node, const std::optional<RunPlanAttempt>& attempt)
{
    QStringList parts;
    for (const QString& part : {node.userVisibleSummary, runPlanAssigneeLabel(node.assigneeKind),
             attempt ? attempt->resultSummary.trimmed() : QString()}) {
        if (!part.isEmpty())
            parts.append(part);
    }
    return joinedParts(parts, QStringLiteral(" · "));
}

} // namespace tolvane
