/*
 * Runs the life of one provider slot, from its subscriptions to what it reads up to its disposal.
 * A change or invalidation reaches dependent slots at once through their internal listeners, and a
 * dependent that disposes itself spreads the event further in the same way. Outside listeners are
 * only queued, in one queue for the whole process, and hear of it when the outermost
 * NotificationBatch ends.
 */
#include "core/state/provider_entry.h"

#include "core/async/unhandled_error.h"

#include <QCoreApplication>

#include <algorithm>
#include <utility>

namespace tolvane::detail {

namespace {

struct PendingNotifications {
    int depth = 0;
    std::vector<std::pair<std::weak_ptr<ListenerList>, ProviderEvent>> queue;
};

PendingNotifications& pending()
{
    static PendingNotifications notifications;
    return notifications;
}

// A notifier may be mid-signal when its dependency goes, so it is deleted once control is back
// in the event loop.
void releaseLater(Instance instance)
{
    if (!instance.value || !QCoreApplication::instance()) {
        return;
    }
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [held = std::move(instance.value)]() mutable { held.reset(); },
        Qt::QueuedConnection);
}

}  // namespace

NotificationBatch::NotificationBatch()
{
    ++pending().depth;
}

NotificationBatch::~NotificationBatch()
{
    auto& state = pending();
    // The depth stays 1 during delivery, so a batch opened by a listener reaches 2 and only
    // queues.
    if (state.depth == 1) {
        // Listeners may cause further changes; they queue behind and are delivered here too.
        while (!state.queue.empty()) {
            auto batch = std::exchange(state.queue, {});
            for (const auto& [list, event] : batch) {
                if (const auto listeners = list.lock()) {
                    listeners->notify(false, event);
                }
            }
        }
    }
    --state.depth;
}

void NotificationBatch::queue(const std::shared_ptr<ListenerList>& listeners, ProviderEvent event)
{
    pending().queue.emplace_back(listeners, event);
}

void Entry::teardown()
{
    // The hooks run while `ref` is still alive, so they can use it; one that throws is reported
    // and the rest still run.
    for (auto& hook : std::exchange(disposeHooks, {})) {
        try {
            hook();
        } catch (...) {
            reportUnhandledError(std::current_exception());
        }
    }
    dependencies.clear();
    listenings.clear();
    watchedSinceMade = false;
    if (ref) {
        ref->alive = false;
        ref.reset();
    }
}

void Entry::dispose(bool releaseNow, bool tellListeners)
{
    // An empty or building slot has no finished instance to give up, and a second call made during
    // the disposal, from a hook for instance, returns at once.
    if (phase != Phase::Ready) {
        return;
    }
    NotificationBatch batch;
    phase = Phase::Disposing;
    listeners->notify(true, ProviderEvent::Invalidated);
    teardown();
    QObject::disconnect(changedConnection);
    // With `releaseNow` the instance goes as `old` leaves scope, which is before `batch`, declared
    // earlier, delivers to the listeners.
    Instance old = std::exchange(instance, {});
    phase = Phase::Empty;
    if (tellListeners) {
        NotificationBatch::queue(listeners, ProviderEvent::Invalidated);
    }
    if (!releaseNow) {
        releaseLater(std::move(old));
    }
}

void Entry::onChanged()
{
    NotificationBatch batch;
    listeners->notify(true, ProviderEvent::Changed);
    NotificationBatch::queue(listeners, ProviderEvent::Changed);
}

void Entry::onDependencyEvent(Entry* dependency, ProviderEvent event)
{
    bool rebuild = event == ProviderEvent::Invalidated;
    // An invalidation disposes this slot in any case; a change does so only if a condition left by
    // watch() holds, and a plain read() leaves none.
    if (!rebuild) {
        const auto found = dependencies.find(dependency);
        if (found != dependencies.end()) {
            const auto& conditions = found->second.conditions;
            rebuild = std::any_of(conditions.begin(), conditions.end(),
                                  [dependency](const RebuildCondition& condition) {
                                      return condition(dependency->instance);
                                  });
        }
    }
    if (rebuild) {
        dispose(false, true);
    }
}

void Entry::subscribeTo(Entry& dependency, RebuildCondition condition)
{
    // One registration per dependency, however often it is read: watch() on a notifier gets here
    // twice, first to subscribe without a condition, then to add its condition to the same record.
    auto [found, inserted] = dependencies.try_emplace(&dependency);
    if (inserted) {
        const quint64 id = dependency.listeners->add(
            true, nullptr,
            [self = this, source = &dependency](ProviderEvent event) { self->onDependencyEvent(source, event); },
            this);
        found->second.subscription = Subscription(dependency.listeners, id);
    }
    if (condition) {
        found->second.conditions.push_back(std::move(condition));
    }
    // Keeps the rule that markWatched() relies on for its early return: what a watched slot
    // depends on is marked too, even if first read later.
    if (watchedSinceMade) {
        dependency.markWatched();
    }
}

void Entry::markWatched()
{
    if (watchedSinceMade) {
        return;
    }
    watchedSinceMade = true;
    for (auto& [dependency, held] : dependencies) {
        (void)held;
        dependency->markWatched();
    }
}

}  // namespace tolvane::detail
