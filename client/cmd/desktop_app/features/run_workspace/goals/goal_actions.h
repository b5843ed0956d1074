#pragma once

// What the goal control's menu offers for a goal and how each choice is carried out, and the
// create and edit flows. The node agent owns a goal's status: the control only requests a change
// and then reloads the project's goals.
//
//   for (const GoalActionItem& item : goalActionItems(goal)) menu->addAction(...);
//   co_await handleGoalAction(this, scope, goal, GoalAction::pause);

#include "features/chat/operations/goal_runtime.h"

#include "core/state/provider_container.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <vector>

class QWidget;

namespace tolvane {

enum class GoalAction { edit, pause, resume, complete, cancel, clearSelection };

struct GoalActionItem {
    GoalAction action;
    const char* textKey;
    bool enabled = true;
};

std::vector<GoalActionItem> goalActionItems(const GoalRuntime& goal);

// Completes when the action and its feedback are done; a dismissed dialog sends nothing.
QCoro::Task<void> handleGoalAction(QWidget* context, ProviderContainer& scope, GoalRuntime goal, GoalAction action);
QCoro::Task<void> showCreateGoalDialog(QWidget* context, ProviderContainer& scope);
QCoro::Task<void> showEditGoalDialog(QWidget* context, ProviderContainer& scope, GoalRuntime goal);

} // namespace tolvane
