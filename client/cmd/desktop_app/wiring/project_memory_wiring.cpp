/*
 * Translates the history's change notice into two invalidations, looked up in the scope handed
 * over with each call, so nothing is captured and the override can be built before any scope
 * exists.
 */
#include "wiring/project_memory_wiring.h"

#include "features/run_workspace/state/run_view_invalidations.h"
#include "features/thread_tools/state/memory/project_memory_history_providers.h"

#include "core/state/provider_container.h"

namespace tolvane {

std::vector<Override> projectMemoryOverrides()
{
    return {projectMemoriesChangedProvider.overrideWithValue(ProjectMemoriesChanged([](ProviderContainer& scope) {
        RunViewInvalidations& views = scope.read(runViewInvalidationsProvider);
        views.invalidate(RunView::memoryCandidates);
        views.invalidate(RunView::conceptGraph);
    }))};
}

} // namespace tolvane
