#pragma once

// Where the revision history dialog reads a run's plan revisions: the run workspace's provider
// family of revision histories, reached through this seam so that the dialog follows whatever
// that family holds (loading, the list, a failure) and its refreshes.
//
// The app's wiring overrides runPlanRevisionHistorySourceProvider, for example:
//
//   runPlanRevisionHistorySourceProvider.overrideWithValue(
//       [](ProviderContainer& scope, QString runId) -> RunPlanRevisionHistory {
//           return {[&scope, runId] { return listOf(scope.read(runPlanRevisionHistoryProvider(runId)).state()); },
//                   [&scope, runId](QObject* context, std::function<void()> changed) {
//                       return scope.listen(runPlanRevisionHistoryProvider(runId), context, std::move(changed)); }};
//       })

#include "features/chat/operations/run_plan.h"

#include "core/state/async_value.h"
#include "core/state/provider.h"
#include "core/state/subscription.h"

#include <QString>

#include <functional>
#include <vector>

class QObject;

namespace tolvane {

class ProviderContainer;

using RunPlanRevisionList = std::vector<RunPlanRevisionSummary>;

struct RunPlanRevisionHistory {
    // The history as it stands, in the node agent's order.
    std::function<AsyncValue<RunPlanRevisionList>()> read;
    // Calls `changed` after each change of the history while `context` lives and the handle is kept.
    std::function<Subscription(QObject* context, std::function<void()> changed)> watch;
};

using RunPlanRevisionHistorySource = std::function<RunPlanRevisionHistory(ProviderContainer& scope, QString runId)>;

// Unwired it yields a history that failed: the dialog shows a public failure, never a stale list.
extern const Provider<RunPlanRevisionHistorySource> runPlanRevisionHistorySourceProvider;

} // namespace tolvane
