#pragma once

// Follows one background run's watch signals to its end, then takes it off the registry and lets
// the task lists refresh. A stream that ends without a terminal signal just ends the watch.
//
//   BackgroundRunWatcher watcher(registry, binding, watch.watchRun(runId), [&] { refreshTasks(id); });

#include "features/chat/engine/event_stream.h"
#include "features/chat/engine/run_watch_signal.h"
#include "features/chat/state/background_run_binding.h"

#include <QPointer>

#include <exception>
#include <functional>

namespace tolvane {

class BackgroundRunRegistry;

class BackgroundRunWatcher {
public:
    BackgroundRunWatcher(BackgroundRunRegistry& registry, BackgroundRunBinding binding,
        EventStream<RunWatchSignal> watchSignals, std::function<void(const QString& projectId)> refreshProjection);

    bool finished() const { return finished_; }
    // The error that ended the watch, if any.
    std::exception_ptr error() const { return error_; }

private:
    void onSignal(const RunWatchSignal& signal);

    QPointer<BackgroundRunRegistry> registry_;
    BackgroundRunBinding binding_;
    std::function<void(const QString&)> refreshProjection_;
    EventStreamSubscription subscription_;
    bool finished_ = false;
    std::exception_ptr error_;
};

} // namespace tolvane
