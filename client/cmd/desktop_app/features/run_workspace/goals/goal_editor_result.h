#pragma once

// What the goal editor hands back: a goal's definition as the user left it. The caller sends it
// (create or update); the editor itself never talks to the node agent.

#include "features/chat/operations/goal_runtime.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace tolvane {

struct GoalEditorResult {
    QString objective;   // trimmed, never empty
    std::vector<GoalRuntimeCriterion> criteria;
    GoalRuntimeBudget budget;   // 0: no limit
    bool unattendedContinuationEnabled = false;
    GoalRuntimePriority priority = GoalRuntimePriority::normal;
    std::vector<GoalRuntimeConstraint> constraints;
    std::optional<QDateTime> deadline;   // UTC
    GoalPermissionProfile permissionProfile;
};

} // namespace tolvane
