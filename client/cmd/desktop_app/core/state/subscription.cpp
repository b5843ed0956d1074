/*
 * Keeps a provider slot's listeners under numeric ids and lets a Subscription take its own one out
 * again. The handle holds the list weakly, so it can outlast it. Callbacks may add or remove
 * listeners while notify() runs, which is why it works from ids and not from iterators.
 */
#include "core/state/subscription.h"

#include "core/async/unhandled_error.h"

#include <algorithm>

namespace tolvane {

namespace detail {

quint64 ListenerList::add(bool internal, QObject* context,
                          std::function<void(ProviderEvent)> callback, const Entry* dependent)
{
    const quint64 id = nextId++;
    QMetaObject::Connection contextGone;
    if (context && ended) {
        // The lambda holds its own copy of `ended`, so it stays callable if the list goes before
        // the context.
        contextGone = QObject::connect(context, &QObject::destroyed, [ended = ended] { ended(); });
    }
    listeners.push_back({id, internal, context != nullptr, context, std::move(callback), dependent, contextGone});
    return id;
}

void ListenerList::remove(quint64 id)
{
    const auto found = std::find_if(listeners.begin(), listeners.end(),
                                    [id](const Listener& listener) { return listener.id == id; });
    if (found == listeners.end()) {
        return;
    }
    QObject::disconnect(found->contextGone);
    listeners.erase(found);
    if (ended) {
        ended();
    }
}

void ListenerList::notify(bool internal, ProviderEvent event)
{
    // A listener added during the calls is not in this snapshot and misses the event; one removed
    // before its turn is no longer found and is skipped.
    std::vector<quint64> ids;
    for (const Listener& listener : listeners) {
        if (listener.internal == internal) {
            ids.push_back(listener.id);
        }
    }
    for (const quint64 id : ids) {
        const auto found = std::find_if(listeners.begin(), listeners.end(),
                                        [id](const Listener& listener) { return listener.id == id; });
        // A null pointer alone could also mean that no context was given; `hasContext` tells that
        // apart from a context since destroyed.
        if (found == listeners.end() || (found->hasContext && !found->context)) {
            continue;
        }
        // A copy: the callback may cancel its own subscription.
        const auto callback = found->callback;
        try {
            callback(event);
        } catch (...) {
            reportUnhandledError(std::current_exception());
        }
    }
}

}  // namespace detail

Subscription::Subscription(std::weak_ptr<detail::ListenerList> list, quint64 id)
    : list_(std::move(list)), id_(id)
{
}

Subscription::Subscription(Subscription&& other) noexcept
    : list_(std::move(other.list_)), id_(std::exchange(other.id_, 0))
{
}

Subscription& Subscription::operator=(Subscription&& other) noexcept
{
    if (this != &other) {
        // The old registration goes first, or its listener would stay in the list with no handle
        // left to remove it.
        cancel();
        list_ = std::move(other.list_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

Subscription::~Subscription()
{
    cancel();
}

void Subscription::cancel()
{
    if (const auto list = list_.lock()) {
        list->remove(id_);
    }
    list_.reset();
    id_ = 0;
}

}  // namespace tolvane
