#pragma once

// The date picker of the goal editor's deadline: a calendar in a dialog, offering the range's
// days and opening on its initial one. None when dismissed. Tests override the provider with a
// scripted answer.
//
//   std::optional<QDate> day = co_await scope.read(goalDeadlinePickerProvider)(this, range);

#include "features/run_workspace/goals/goal_editor_rules.h"

#include "core/state/provider.h"

#include <QCoro/QCoroTask>
#include <QDate>

#include <functional>
#include <optional>

class QWidget;

namespace tolvane {

using GoalDeadlinePicker = std::function<QCoro::Task<std::optional<QDate>>(QWidget* parent, DeadlinePickerRange range)>;

QCoro::Task<std::optional<QDate>> pickGoalDeadline(QWidget* parent, DeadlinePickerRange range);

extern const Provider<GoalDeadlinePicker> goalDeadlinePickerProvider;

} // namespace tolvane
