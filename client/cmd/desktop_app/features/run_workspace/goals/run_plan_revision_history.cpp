/*
 * Adapts the run workspace's revision provider to the pair of functions the dialog works with.
 * Both functions look up the provider by the same run id, so a change reported by the second is
 * visible through the first.
 */
#include "features/run_workspace/goals/run_plan_revision_history.h"

#include "features/run_workspace/state/run_workspace_providers.h"

#include "core/state/provider_container.h"

namespace tolvane {

const Provider<RunPlanRevisionHistorySource> runPlanRevisionHistorySourceProvider{
    "runPlanRevisionHistorySourceProvider", [](Ref&) -> RunPlanRevisionHistorySource {
        // The run workspace's history of the run, as it loads and reloads.
        return [](ProviderContainer& scope, QString runId) {
            // The scope is captured by reference and must outlive the returned history; the run id
            // is copied into both closures.
            return RunPlanRevisionHistory{
                [&scope, runId] {
                    const auto& loaded = scope.read(runPlanRevisionHistoryProvider(runId)).state();
                    if (loaded.hasError())
                        return AsyncValue<RunPlanRevisionList>::error(loaded.error(), loaded.errorText());
                    // A loaded but null list counts as still loading, not as an empty history.
                    if (!loaded.hasValue() || !loaded.value())
                        return AsyncValue<RunPlanRevisionList>::loading();
                    // During a reload the rows already held are passed on, marked as loading.
                    auto value = AsyncValue<RunPlanRevisionList>::data(*loaded.value());
                    return loaded.isLoading() ? value.toLoading() : value;
                },
                [&scope, runId](QObject* context, std::function<void()> changed) {
                    return scope.listen(runPlanRevisionHistoryProvider(runId), context, std::move(changed));
                }};
        };
    }};

} // namespace tolvane
