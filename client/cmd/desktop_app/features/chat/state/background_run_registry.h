#pragma once

// The runs that go on outside the current conversation, one per thread. Every change publishes a
// new map; the task lists keep a watcher per entry until its run ends. A change of profile or space
// makes a new registry, so it starts empty.
//
//   registry.track({projectId, threadId, runId});
//   registry.remove(threadId, runId);     // only when that run is still the thread's

#include "core/state/notifier.h"
#include "features/chat/state/background_run_binding.h"

#include <QMap>

namespace tolvane {

class BackgroundRunRegistry : public Notifier<QMap<QString, BackgroundRunBinding>> {
    Q_OBJECT
public:
    using Notifier::Notifier;

    // Ignored when an id is empty or the thread already holds this binding; replaces an older run.
    void track(const BackgroundRunBinding& binding);
    void remove(const QString& threadId, const QString& runId);
};

} // namespace tolvane
