/*
 * Gathers the diagnostic values from three views independently, so one that has not loaded leaves
 * only its own field unset.
 */
#include "features/run_workspace/state/run_diagnostic_health.h"

#include "features/run_workspace/state/run_workspace_providers.h"

#include "core/state/provider_container.h"

namespace tolvane {

DiagnosticRunHealth currentDiagnosticRunHealth(ProviderContainer& container)
{
    DiagnosticRunHealth health;
    // A loaded workspace value can itself be empty or have no run, so each level is checked before
    // the timing is read.
    if (const auto* workspace = container.read(currentRunWorkspaceProvider).state().valueOrNull();
        workspace && *workspace && (*workspace)->run) {
        health.timing = (*workspace)->run->executionTiming;
    }
    if (const auto* cost = container.read(currentRunCostSummaryProvider).state().valueOrNull(); cost && *cost) {
        // The first star follows the pointer from valueOrNull, the second unwraps the value it
        // points to.
        health.cost = **cost;
    }
    if (const auto* metrics = container.read(currentProjectRuntimeMetricsProvider).state().valueOrNull(); metrics && *metrics) {
        health.metrics = **metrics;
    }
    return health;
}

} // namespace tolvane
