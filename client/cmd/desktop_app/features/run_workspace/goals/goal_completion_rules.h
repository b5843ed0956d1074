#pragma once

// When a goal may be declared done and what is sent for it: a summary, and every criterion
// confirmed with its own evidence, system-verified ones included.
//
//   if (goalCompletionValid(summary, inputs)) finish(buildGoalCompletion(goal, summary, inputs));

#include "features/chat/operations/goal_runtime.h"

#include <QString>

#include <vector>

namespace tolvane {

// What the user entered for one criterion, in the goal's criteria order.
struct GoalCriterionInput {
    QString evidence;
    bool confirmed = false;
};

// A criterion the system has already verified: its evidence is not the user's to change.
bool isSystemVerified(const GoalRuntimeCriterion& criterion);

bool goalCompletionValid(const QString& summary, const std::vector<GoalCriterionInput>& inputs);

GoalCompletion buildGoalCompletion(const GoalRuntime& goal, const QString& summary,
    const std::vector<GoalCriterionInput>& inputs);

} // namespace tolvane
