#pragma once

// Whether the current run gives the run workspace anything to show. The run's workspace, concept
// graph, cost and execution-route views report into it; the chat page reads it to decide whether
// the panel is shown.
//
//   container.read(runWorkspaceActivityProvider).setState({.loading = true});
//   if (showsRunWorkspace(container.read(runWorkspaceActivityProvider).state())) ...

#include "core/state/notifier.h"
#include "core/state/provider.h"

namespace tolvane {

struct RunWorkspaceActivity {
    // The run's workspace, the project's concept graph or the run's cost has something to show.
    bool hasActivity = false;
    // A run is current and its workspace or concept graph is still loading.
    bool loading = false;
    // A run is current and one of its views failed to load.
    bool failed = false;
    // The run's execution routes are listed, loading, reconciling or failed.
    bool routeActivity = false;

    friend bool operator==(const RunWorkspaceActivity&, const RunWorkspaceActivity&) = default;
};

bool showsRunWorkspace(const RunWorkspaceActivity& activity);

using RunWorkspaceActivityHolder = StateHolder<RunWorkspaceActivity>;

extern const NotifierProvider<RunWorkspaceActivityHolder> runWorkspaceActivityProvider;

} // namespace tolvane
