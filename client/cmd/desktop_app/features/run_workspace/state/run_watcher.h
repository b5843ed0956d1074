#pragma once

// The watch of the current run while it is alive: each signal of the run's event stream reloads
// the views it concerns (the workspace and cost at most once a second for entity updates, unless
// the run ended). Listening to the provider starts the watch; a new current run, executing run
// or a changed record of the run in the list starts it again or ends it.
//
//   Subscription watch = container.listen(currentRunWatcherProvider, view, [] {});

#include "features/chat/engine/event_stream.h"
#include "features/chat/engine/run_watch_signal.h"
#include "features/run_workspace/state/run_view_invalidations.h"
#include "features/chat/state/run_workspace_refresh.h"

#include "core/state/notifier.h"
#include "core/state/provider.h"

#include <QString>

#include <optional>

namespace tolvane {

struct RunWatcherState {
    // Signals passed on so far, and the last one.
    quint64 signalCount = 0;
    std::optional<RunWatchSignal> last;
    // The watch ended (or never started), and whether it failed.
    bool ended = false;
    bool failed = false;

    bool operator==(const RunWatcherState& other) const
    {
        return signalCount == other.signalCount && ended == other.ended && failed == other.failed;
    }
};

// What one signal reloads; `lastWorkspaceRefreshMs` is the watch's own throttle (none: never).
class RunWatchSignalRouter {
public:
    static constexpr qint64 kWorkspaceThrottleMs = 1000;

    RunWatchSignalRouter(RunViewInvalidations& invalidations, RunWorkspaceGeneration& generation)
        : invalidations_(invalidations), generation_(generation) {}

    void route(const RunWatchSignal& signal);

private:
    RunViewInvalidations& invalidations_;
    RunWorkspaceGeneration& generation_;
    std::optional<qint64> lastWorkspaceRefreshMs_;
};

class RunWatcherNotifier : public Notifier<RunWatcherState> {
public:
    // Ended at once, without a watch.
    RunWatcherNotifier();
    RunWatcherNotifier(EventStream<RunWatchSignal> stream, RunViewInvalidations& invalidations,
                       RunWorkspaceGeneration& generation);

    void cancel() { subscription_.cancel(); }

private:
    RunWatchSignalRouter router_;
    EventStreamSubscription subscription_{{}};
};

extern const NotifierProvider<RunWatcherNotifier> currentRunWatcherProvider;

} // namespace tolvane
