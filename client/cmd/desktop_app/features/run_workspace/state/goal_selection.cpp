/*
 * Loads the current project's goals and resolves the selected id against them. The last successful
 * list is held in a provider of its own, and a rebuilt goal notifier starts from it when the
 * project is still the same. The selected goal is looked up anew whenever the id or the list
 * changes.
 */
#include "features/run_workspace/state/goal_selection.h"

#include "features/chat/engine/llm_gateway_providers.h"
#include "features/chat/operations/goal_gateway.h"
#include "features/chat/projects/project_providers.h"
#include "features/run_workspace/state/run_view_invalidations.h"

#include "core/state/ref.h"

namespace tolvane {

namespace {

// The project id is taken by value so that it lives in the coroutine across the wait; the gateway
// is a bare pointer and must outlive the load.
QCoro::Task<GoalListValue> loadGoals(GoalGateway* gateway, std::optional<QString> projectId)
{
    if (!projectId)
        co_return std::make_shared<const std::vector<GoalRuntime>>();
    std::vector<GoalRuntime> goals = co_await gateway->listGoals(projectId->toStdString());
    co_return std::make_shared<const std::vector<GoalRuntime>>(std::move(goals));
}

// The last goals loaded and whose they are: a reload of the same project's goals starts from them,
// so the selected goal stays while the list reloads or after a reload failed.
struct LoadedGoals {
    std::optional<QString> projectId;
    // Null until a first load has succeeded.
    GoalListValue goals;
};

// Kept apart from the goal notifier, which is replaced on each rebuild and would take the
// remembered list with it.
const Provider<std::shared_ptr<LoadedGoals>> loadedGoalsProvider{
    "loadedGoalsProvider", [](Ref&) { return std::make_shared<LoadedGoals>(); }};

} // namespace

const NotifierProvider<GoalListNotifier> currentProjectGoalsProvider{
    "currentProjectGoalsProvider",
    [](Ref& ref) {
        GoalGateway* gateway = ref.read(goalGatewayProvider);
        std::shared_ptr<LoadedGoals> loaded = ref.read(loadedGoalsProvider);
        // A refresh of the run workspace reloads the goals after the run's own views.
        ref.watch(runViewInvalidationsProvider);
        // Reduces the project state to its id; a state without a value and a loaded state without
        // a project both give none.
        const std::optional<QString> projectId = ref.watch(currentProjectProvider,
            [](const CurrentProjectState& state) -> std::optional<QString> {
                const auto* project = state.valueOrNull();
                if (!project || !project->has_value())
                    return std::nullopt;
                return (*project)->id;
            });
        // With goals of "p1" remembered, a rebuild for "p1" starts from them, while a switch to
        // "p2" starts without a value, so one project's goals are not shown under another.
        auto goals = loaded->goals && loaded->projectId == projectId
            ? std::make_unique<GoalListNotifier>(AsyncValue<GoalListValue>::data(loaded->goals))
            : std::make_unique<GoalListNotifier>();
        GoalListNotifier* raw = goals.get();
        // Connected before the load starts, so a result that arrives at once, as it can without a
        // project, is recorded too.
        QObject::connect(raw, &NotifierBase::changed, raw, [raw, loaded, projectId] {
            // Only a finished, successful load is remembered; a state that is loading or carries
            // an error leaves the earlier list in place.
            if (raw->state().hasValue() && !raw->state().isLoading() && !raw->state().hasError())
                *loaded = {projectId, raw->state().value()};
        });
        goals->load(loadGoals(gateway, projectId));
        return goals;
    },
    {&goalGatewayProvider, &currentProjectProvider}};

const NotifierProvider<SelectedGoalIdHolder> selectedGoalIdProvider{
    "selectedGoalIdProvider", [](Ref&) { return std::make_unique<SelectedGoalIdHolder>(); }};

const Provider<std::optional<GoalRuntime>> selectedGoalProvider{
    "selectedGoalProvider",
    [](Ref& ref) -> std::optional<GoalRuntime> {
        const std::optional<QString> selectedId = ref.watch(selectedGoalIdProvider);
        const auto& goals = ref.watch(currentProjectGoalsProvider);
        if (!selectedId || !goals.hasValue() || !goals.value())
            return std::nullopt;
        for (const GoalRuntime& goal : *goals.value()) {
            if (goal.goalId == *selectedId)
                return goal;
        }
        return std::nullopt;
    },
    {&selectedGoalIdProvider, &currentProjectGoalsProvider}};

bool goalAttachesToRun(const GoalRuntime& goal)
{
    return goal.status == GoalRuntimeStatus::active && goal.activeRunId.isEmpty();
}

} // namespace tolvane
