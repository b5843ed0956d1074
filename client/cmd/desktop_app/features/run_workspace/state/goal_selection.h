#pragma once

// The current project's goals and the one chosen for the next run. The selection is only an id:
// it survives a change of project and yields no goal while that id is not among the project's.
//
//   container.read(selectedGoalIdProvider).setState(goalId);
//   if (const auto& goal = container.read(selectedGoalProvider)) attach(*goal);

#include "features/chat/operations/goal_runtime.h"

#include "core/state/async_value_notifier.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace tolvane {

// A new pointer per load, so a reload is a change without comparing goals field by field.
using GoalListValue = std::shared_ptr<const std::vector<GoalRuntime>>;
using GoalListNotifier = AsyncValueNotifier<GoalListValue>;
using SelectedGoalIdHolder = StateHolder<std::optional<QString>>;

// Every goal of the current project in the node agent's order; empty without a project.
extern const NotifierProvider<GoalListNotifier> currentProjectGoalsProvider;
extern const NotifierProvider<SelectedGoalIdHolder> selectedGoalIdProvider;
// The selected goal among the current project's goals (the last loaded list while a reload runs
// or after it failed); none when nothing matches.
extern const Provider<std::optional<GoalRuntime>> selectedGoalProvider;

// A run start carries the goal only while it is active and no other run works on it.
bool goalAttachesToRun(const GoalRuntime& goal);

} // namespace tolvane
