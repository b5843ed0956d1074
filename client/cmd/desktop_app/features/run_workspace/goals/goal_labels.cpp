/*
 * Maps goal enumerations to translated display text, each through a switch that returns directly
 * for a value with its own text. The remaining values leave the switch and share one "unknown"
 * text, so a caller gets a label for unspecified or out-of-range input too. The functions are
 * independent and hold no state.
 */
#include "features/run_workspace/goals/goal_labels.h"

#include "core/i18n/tr_literal.h"

namespace tolvane {

namespace {

QString unknown()
{
    return t("common.unknown", "未知");
}

} // namespace

QString goalPriorityLabel(GoalRuntimePriority priority)
{
    // The switch has no default, so a compiler that checks enum switches can point out a newly
    // added priority; the return below it also covers a number outside the enumeration, such as
    // one cast from newer data.
    switch (priority) {
    case GoalRuntimePriority::low: return t("llm.goal.priority.low", "低");
    case GoalRuntimePriority::normal: return t("llm.goal.priority.normal", "普通");
    case GoalRuntimePriority::high: return t("llm.goal.priority.high", "高");
    case GoalRuntimePriority::critical: return t("llm.goal.priority.critical", "紧急");
    case GoalRuntimePriority::unspecified: break;
    }
    return unknown();
}

QString goalConstraintKindLabel(GoalRuntimeConstraintKind kind)
{
    switch (kind) {
    case GoalRuntimeConstraintKind::quality: return t("llm.goal.constraint.quality", "质量");
    case GoalRuntimeConstraintKind::privacy: return t("llm.goal.constraint.privacy", "隐私");
    case GoalRuntimeConstraintKind::cost: return t("llm.goal.constraint.cost", "成本");
    case GoalRuntimeConstraintKind::time: return t("llm.goal.constraint.time", "时间");
    case GoalRuntimeConstraintKind::dataLocation: return t("llm.goal.constraint.data_location", "数据位置");
    case GoalRuntimeConstraintKind::output: return t("llm.goal.constraint.output", "输出");
    case GoalRuntimeConstraintKind::allowedSource: return t("llm.goal.constraint.allowed_source", "允许的数据源");
    case GoalRuntimeConstraintKind::forbiddenAction: return t("llm.goal.constraint.forbidden_action", "禁止的操作");
    case GoalRuntimeConstraintKind::unspecified: break;
    }
    return unknown();
}

QString goalPermissionLabel(GoalPermissionProfileKind kind)
{
    switch (kind) {
    case GoalPermissionProfileKind::restricted: return t("llm.permission.restricted", "受限");
    case GoalPermissionProfileKind::standard: return t("llm.permission.standard", "标准");
    case GoalPermissionProfileKind::autonomous: return t("llm.permission.autonomous", "自主");
    // A configured profile has no text here and reads the same as an unspecified one, so the two
    // cannot be told apart by label.
    case GoalPermissionProfileKind::configured:
    case GoalPermissionProfileKind::unspecified: break;
    }
    return unknown();
}

} // namespace tolvane
