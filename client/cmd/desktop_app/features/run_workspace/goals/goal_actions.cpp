/*
 * Works out which actions a goal's menu offers and runs the chosen one, as well as the create and
 * edit flows. Each flow that changes a goal collects its input first, then awaits the gateway, and
 * only after that succeeds invalidates the project's goals and reports success. An exception from
 * that part skips the remaining steps and ends as an error message. The selected goal id is the
 * state shared with the control: it is set on creation and emptied when a goal finishes or the
 * user clears it.
 */
#include "features/run_workspace/goals/goal_actions.h"

#include "features/run_workspace/goals/goal_completion_dialog.h"
#include "features/run_workspace/goals/goal_editor_dialog.h"
#include "features/run_workspace/goals/goal_labels.h"
#include "features/run_workspace/goals/goals_log.h"

#include "features/run_workspace/state/goal_selection.h"

#include "features/chat/engine/llm_gateway_providers.h"
#include "features/chat/operations/goal_gateway.h"
#include "features/chat/operations/llm_goal_service.h"
#include "features/chat/projects/project_providers.h"

#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr_literal.h"
#include "core/services/public_error_message.h"

namespace tolvane {

namespace {

// The two end states. The menu uses this to withhold changes, and handleGoalAction uses it to
// decide whether the goal should stay selected.
bool isFinished(GoalRuntimeStatus status)
{
    return status == GoalRuntimeStatus::completed || status == GoalRuntimeStatus::cancelled;
}

// Copies what creating and updating have in common. The unattended continuation flag is left out,
// so showEditGoalDialog passes it to the gateway separately.
GoalDraft draftOf(const GoalEditorResult& result)
{
    GoalDraft draft;
    draft.objective = result.objective;
    draft.criteria = result.criteria;
    draft.constraints = result.constraints;
    draft.budget = result.budget;
    draft.priority = result.priority;
    draft.deadline = result.deadline;
    draft.permissionProfile = result.permissionProfile;
    return draft;
}

// The description goes to the log only; the user sees the public message derived from the
// exception.
void reportFailure(ProviderContainer& scope, const QString& what, std::exception_ptr error)
{
    logGoalsFailure(what, error);
    scope.read(appFeedbackProvider).error(publicErrorMessage(error));
}

} // namespace

// An active goal with a run in progress gets edit, a disabled pause, disabled complete and cancel,
// and clear. The same goal paused with no run gets edit, resume, complete, cancel and clear, all
// enabled. A finished goal keeps complete and cancel as disabled entries.
std::vector<GoalActionItem> goalActionItems(const GoalRuntime& goal)
{
    const bool noActiveRun = goal.activeRunId.isEmpty();
    const bool finished = isFinished(goal.status);
    std::vector<GoalActionItem> items;
    if (!finished)
        items.push_back({GoalAction::edit, "llm.goal.edit", true});
    if (goal.status == GoalRuntimeStatus::active)
        items.push_back({GoalAction::pause, "llm.goal.pause", noActiveRun});
    // Covers any status that is neither active nor finished, not just paused.
    if (goal.status != GoalRuntimeStatus::active && !finished)
        items.push_back({GoalAction::resume, "llm.goal.resume", true});
    items.push_back({GoalAction::complete, "llm.goal.complete", noActiveRun && !finished});
    items.push_back({GoalAction::cancel, "llm.goal.cancel", noActiveRun && !finished});
    items.push_back({GoalAction::clearSelection, "llm.goal.clear_selection", true});
    return items;
}

// The goal is taken by value because the coroutine suspends and must not depend on the caller's
// copy. The scope is held by reference, so it has to outlive the whole flow, open dialogs
// included.
QCoro::Task<void> handleGoalAction(QWidget* context, ProviderContainer& scope, GoalRuntime goal, GoalAction action)
{
    // Deselecting is local to the client: no gateway call, no reload and no success message.
    if (action == GoalAction::clearSelection) {
        scope.read(selectedGoalIdProvider).setState(std::nullopt);
        co_return;
    }
    if (action == GoalAction::edit) {
        QCoro::Task<void> editing = showEditGoalDialog(context, scope, std::move(goal));
        co_await editing;
        co_return;
    }
    GoalRuntimeStatus status = GoalRuntimeStatus::active;
    std::optional<GoalCompletion> completion;
    switch (action) {
    case GoalAction::pause: status = GoalRuntimeStatus::paused; break;
    case GoalAction::resume: status = GoalRuntimeStatus::active; break;
    case GoalAction::cancel: status = GoalRuntimeStatus::cancelled; break;
    case GoalAction::complete: {
        // The dialog gets a copy, since the goal itself is still needed for the gateway call
        // below.
        QCoro::Task<std::optional<GoalCompletion>> asking = showGoalCompletionDialog(context, scope, goal);
        completion = co_await asking;
        if (!completion)
            co_return;
        status = GoalRuntimeStatus::completed;
        break;
    }
    // Both have returned above; naming them lets the switch cover every GoalAction without a
    // default.
    case GoalAction::edit:
    case GoalAction::clearSelection: co_return;
    }
    try {
        GoalGateway* gateway = scope.read(goalGatewayProvider);
        // The goal is moved away here, so the code below may use only the status. The completion
        // is empty for everything but complete.
        QCoro::Task<GoalRuntime> changing = gateway->setGoalStatus(std::move(goal), status, std::move(completion));
        co_await changing;
        scope.invalidate(currentProjectGoalsProvider);
        // A completed or cancelled goal is dropped from the selection; pausing and resuming keep
        // it.
        if (isFinished(status))
            scope.read(selectedGoalIdProvider).setState(std::nullopt);
        scope.read(appFeedbackProvider).success(t("llm.goal.updated"));
    } catch (...) {
        reportFailure(scope, QStringLiteral("更新目标状态失败"), std::current_exception());
    }
}

QCoro::Task<void> showCreateGoalDialog(QWidget* context, ProviderContainer& scope)
{
    const ChatProject* project = scope.read(currentProjectProvider).project();
    if (!project)
        co_return;
    // Copied before the dialog opens, because the current project may change while it is up. The
    // goal is created in the project that was current at the start.
    const std::string projectId = project->id.toStdString();
    QCoro::Task<std::optional<GoalEditorResult>> editing = showGoalEditorDialog(context, scope);
    const std::optional<GoalEditorResult> result = co_await editing;
    if (!result)
        co_return;
    try {
        GoalGateway* gateway = scope.read(goalGatewayProvider);
        // A new goal has no unattended continuation; the editor does not offer it.
        QCoro::Task<GoalRuntime> creating = gateway->createGoal(projectId, draftOf(*result));
        const GoalRuntime created = co_await creating;
        // The id comes from the gateway's answer, so the selection can be set only after creation
        // has succeeded.
        scope.read(selectedGoalIdProvider).setState(created.goalId);
        scope.invalidate(currentProjectGoalsProvider);
        scope.read(appFeedbackProvider).success(t("llm.goal.create_success"));
    } catch (...) {
        reportFailure(scope, QStringLiteral("创建目标失败"), std::current_exception());
    }
}

QCoro::Task<void> showEditGoalDialog(QWidget* context, ProviderContainer& scope, GoalRuntime goal)
{
    // Passed as a copy: the original is moved into updateGoal once the editor has answered.
    QCoro::Task<std::optional<GoalEditorResult>> editing = showGoalEditorDialog(context, scope, goal);
    const std::optional<GoalEditorResult> result = co_await editing;
    if (!result)
        co_return;
    try {
        GoalGateway* gateway = scope.read(goalGatewayProvider);
        QCoro::Task<GoalRuntime> updating = gateway->updateGoal(std::move(goal), draftOf(*result),
            result->unattendedContinuationEnabled);
        co_await updating;
        scope.invalidate(currentProjectGoalsProvider);
        scope.read(appFeedbackProvider).success(t("llm.goal.updated"));
    } catch (...) {
        reportFailure(scope, QStringLiteral("更新目标失败"), std::current_exception());
    }
}

} // namespace tolvane
