#pragma once

// Keeps the runs that go on in other threads observed while the sidebar is shown: one watcher per
// background run whose thread is not the current one (the current thread's run is watched by the
// conversation). A watcher ends with its run, takes the binding off the registry and reloads the
// project's tasks, so the row stops showing it as running.
//
//   BackgroundRunWatchers watchers(scope, sidebarModel);   // lives as long as the sidebar
//   scope.read(runSignalStreamProvider)(runId);            // what each watcher listens to

#include "features/chat/engine/event_stream.h"
#include "features/chat/engine/run_watch_signal.h"
#include "features/chat/state/background_run_watcher.h"

#include "core/state/provider.h"
#include "core/state/subscription.h"

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace tolvane {

class ProviderContainer;

using RunSignalStream = std::function<EventStream<RunWatchSignal>(const QString& runId)>;

// The run's watch signals from the node agent; tests put a scripted stream in its place.
extern const Provider<RunSignalStream> runSignalStreamProvider;

class BackgroundRunWatchers : public QObject {
    Q_OBJECT
public:
    explicit BackgroundRunWatchers(ProviderContainer& scope, QObject* parent = nullptr);
    ~BackgroundRunWatchers() override;

    // The runs watched now, by thread id.
    std::vector<QString> watchedThreads() const;

private:
    struct Watch {
        QString runId;
        std::unique_ptr<BackgroundRunWatcher> watcher;
    };

    // Queued: a watcher's end changes the registry from inside the watcher's own callback.
    void scheduleSync();
    void sync();

    ProviderContainer& scope_;
    std::vector<Subscription> subscriptions_;
    std::map<QString, Watch> watches_;
    bool syncScheduled_ = false;
};

} // namespace tolvane
