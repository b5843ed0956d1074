#pragma once

// Handle of a listener registered with ProviderContainer::listen() or Ref::listen(). It owns the
// registration: destroying it, moving another one into it or calling cancel() removes the
// listener. It may outlive the container (it then does nothing).

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

namespace tolvane {

namespace detail {

enum class ProviderEvent { Changed, Invalidated };

struct Entry;

// The listeners of one provider slot. Internal listeners are the slot's dependents; they are told
// first so they can dispose themselves before the slot's own instance goes.
struct ListenerList {
    struct Listener {
        quint64 id;
        bool internal;
        bool hasContext;
        QPointer<QObject> context;
        std::function<void(ProviderEvent)> callback;
        // The dependent slot of an internal listener.
        const Entry* dependent;
        // Tells `ended` when the context goes before the registration does.
        QMetaObject::Connection contextGone;
    };
    std::vector<Listener> listeners;
    quint64 nextId = 1;
    // Called after a listener went, or its context: the container then looks for holders that
    // nothing watches any more. It holds nothing of the list.
    std::function<void()> ended;

    quint64 add(bool internal, QObject* context, std::function<void(ProviderEvent)> callback,
                const Entry* dependent = nullptr);
    void remove(quint64 id);
    // Calls the listeners of one kind that are still registered when their turn comes.
    void notify(bool internal, ProviderEvent event);
};

}  // namespace detail

class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::ListenerList> list, quint64 id);
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription();

    void cancel();

private:
    std::weak_ptr<detail::ListenerList> list_;
    quint64 id_ = 0;
};

}  // namespace tolvane
