/*
 * Turns a sub-agent record into the tile's texts and decides which controls it may offer. The
 * functions keep no state and build on each other: isTerminal() steers the summary and the
 * activity check, and canGuide() narrows isActive().
 */
#include "features/run_workspace/agents/sub_agent_tile_rules.h"

#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"

namespace tolvane::SubAgentTileRules {

bool isTerminal(RunSubAgentStatus status)
{
    return status == RunSubAgentStatus::completed || status == RunSubAgentStatus::failed
        || status == RunSubAgentStatus::cancelled;
}

QString title(const RunSubAgent& subAgent)
{
    // Trimmed first, so a goal of blanks counts as missing and the role is tried instead.
    const QString goal = subAgent.goal.trimmed();
    if (!goal.isEmpty())
        return goal;
    const QString role = subAgent.role.trimmed();
    if (!role.isEmpty())
        return role;
    return t("llm.run_workspace.untitled_sub_agent", "未命名子任务");
}

QString visibleSummary(const RunSubAgent& subAgent)
{
    const QString summary = subAgent.summary.trimmed();
    // Returns before the activity is looked at, so a last progress line never stands in for a
    // finished sub-agent's empty summary.
    if (isTerminal(subAgent.status))
        return summary;
    const QString activity = subAgent.lastActivity.trimmed();
    if (!activity.isEmpty())
        return activity;
    if (!summary.isEmpty())
        return summary;
    return t("llm.run_workspace.sub_agent_waiting_progress", "等待进度更新");
}

QString statusLabel(const RunSubAgent& subAgent)
{
    switch (subAgent.status) {
    case RunSubAgentStatus::completed:
        return t("llm.run_workspace.sub_agent_status.completed", "已完成");
    case RunSubAgentStatus::failed:
        return t("llm.run_workspace.sub_agent_status.failed", "失败");
    case RunSubAgentStatus::cancelled:
        return t("llm.run_workspace.sub_agent_status.cancelled", "已取消");
    default:
        break;
    }
    // Placed after the finished states and before pending and running: a failed sub-agent with the
    // flag set reads as failed, a running one with the flag reads as in the background.
    if (subAgent.backgrounded)
        return t("llm.run_workspace.sub_agent_status.backgrounded", "后台运行");
    if (subAgent.status == RunSubAgentStatus::pending)
        return t("llm.run_workspace.sub_agent_status.pending", "等待中");
    if (subAgent.status == RunSubAgentStatus::running)
        return t("llm.run_workspace.sub_agent_status.running", "运行中");
    return t("llm.run_workspace.sub_agent_status.unknown", "状态未知");
}

bool isActive(const RunSubAgent& subAgent)
{
    // The ids are what a control call addresses, so without them nothing can be offered. The
    // terminal test keeps a background flag left on a finished record from making it active.
    if (subAgent.subAgentId.isEmpty() || subAgent.runId.isEmpty() || isTerminal(subAgent.status))
        return false;
    return subAgent.status == RunSubAgentStatus::pending || subAgent.status == RunSubAgentStatus::running
        || subAgent.status == RunSubAgentStatus::backgrounded || subAgent.backgrounded;
}

bool canGuide(const RunSubAgent& subAgent, std::int64_t expectedRunVersion)
{
    return isActive(subAgent) && expectedRunVersion > 0;
}

} // namespace tolvane::SubAgentTileRules
