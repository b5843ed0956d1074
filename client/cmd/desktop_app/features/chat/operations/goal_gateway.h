#pragma once

// What the run workspace's goal panel does with a project's goals; tests put a scripted gateway
// in its place.
//
//   GoalGateway& goals = *ref.read(goalGatewayProvider);
//   auto all = co_await goals.listGoals(projectId);

#include "features/chat/operations/goal_runtime.h"

#include <QCoro/QCoroTask>

#include <optional>
#include <string>
#include <vector>

namespace tolvane {

struct GoalDraft;

class GoalGateway {
public:
    virtual ~GoalGateway() = default;

    // Every goal of the project, every page to the end; a failed page or a repeated page token
    // fails it whole.
    virtual QCoro::Task<std::vector<GoalRuntime>> listGoals(std::string projectId) = 0;
    virtual QCoro::Task<GoalRuntime> createGoal(std::string projectId, GoalDraft draft) = 0;
    // Without a new deadline the goal keeps its own: an update never clears one.
    virtual QCoro::Task<GoalRuntime> updateGoal(GoalRuntime goal, GoalDraft draft,
        bool unattendedContinuationEnabled) = 0;
    // Completing sends a verified outcome built from `completion` (none: no summary, no criteria).
    virtual QCoro::Task<GoalRuntime> setGoalStatus(GoalRuntime goal, GoalRuntimeStatus status,
        std::optional<GoalCompletion> completion = std::nullopt) = 0;
};

} // namespace tolvane
