#pragma once

// Where the revision history dialog reads a run's plan revisions: the run workspace's provider
// family of revision histories, reached through this seam so that the dialog follows whatever
// that family holds (loading, the list, a failure) and its refreshes.
//
// Tests put a scripted history in its place.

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

extern const Provider<RunPlanRevisionHistorySource> runPlanRevisionHistorySourceProvider;

} // namespace tolvane
