/*
 * Wraps the container in two callbacks that read its state when they are called, not when the
 * sources are made, so a later change of goal is seen.
 */
#include "features/run_workspace/state/run_workspace_run_start.h"

#include "features/run_workspace/state/computer_run_tools.h"
#include "features/run_workspace/state/goal_selection.h"

#include "core/state/provider_container.h"

namespace tolvane {

RunStartSources runWorkspaceRunStartSources(ProviderContainer& scope)
{
    return {
        .tools = [&scope](const QString& threadId, const QStringList& selectedToolIds) {
            return computerRunTools(scope, threadId, selectedToolIds);
        },
        .goal = [&scope]() -> std::optional<GoalSelection> {
            const std::optional<GoalRuntime>& goal = scope.read(selectedGoalProvider);
            // No selected goal and a goal that may not attach to a run look the same to the
            // caller.
            if (!goal || !goalAttachesToRun(*goal))
                return std::nullopt;
            return GoalSelection{goal->goalId.toStdString(), goal->version};
        },
    };
}

} // namespace tolvane
