#pragma once

// Internals of the provider container: the slot of one provider in the container that owns it.

#include "core/state/provider.h"
#include "core/state/ref.h"
#include "core/state/subscription.h"

#include <QMetaObject>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace tolvane {

class ProviderContainer;

namespace detail {

struct Entry;

struct RefState {
    Entry* entry;
    // The container the first read came from, while the instance is being built.
    ProviderContainer* requester;
    bool alive = true;
};

struct Dependency {
    Subscription subscription;
    std::vector<RebuildCondition> conditions;
};

struct Entry {
    enum class Phase { Empty, Building, Ready, Disposing };

    const ProviderBase* key;
    ProviderContainer* owner;
    Phase phase = Phase::Empty;
    Instance instance;
    quint64 creation = 0;
    std::shared_ptr<RefState> ref;
    std::vector<std::function<void()>> disposeHooks;
    std::map<Entry*, Dependency> dependencies;
    std::vector<Subscription> listenings;
    std::shared_ptr<ListenerList> listeners = std::make_shared<ListenerList>();
    QMetaObject::Connection changedConnection;
    // Whether a watch has held the instance since it was made (a ProviderLife::whileWatched one is
    // given up only once such a watch has ended).
    bool watchedSinceMade = false;

    // Disposes the instance after its dependents. `releaseNow` deletes it at once (container
    // teardown) instead of on the next event-loop turn; `tellListeners` queues the listeners.
    void dispose(bool releaseNow, bool tellListeners);
    // Runs the hooks and drops what the instance registered; shared by disposal and failed builds.
    void teardown();
    void onChanged();
    void onDependencyEvent(Entry* dependency, ProviderEvent event);
    void subscribeTo(Entry& dependency, RebuildCondition condition);
    // Marks this slot, and what it depends on, as watched.
    void markWatched();
};

// Listener calls caused by one change are held until the outermost change or disposal is done,
// so no listener reads a provider while its dependents are half disposed.
class NotificationBatch {
public:
    NotificationBatch();
    ~NotificationBatch();
    NotificationBatch(const NotificationBatch&) = delete;
    NotificationBatch& operator=(const NotificationBatch&) = delete;

    static void queue(const std::shared_ptr<ListenerList>& listeners, ProviderEvent event);
};

}  // namespace detail

}  // namespace tolvane
