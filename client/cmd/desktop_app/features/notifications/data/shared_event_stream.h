#pragma once

// A broadcast of one event kind to any number of listeners, with hooks for the first listener
// arriving and the last one leaving, so that one call can serve the whole process.
//
//   auto hub = std::make_shared<SharedEventStream<UnreadCountEvent>>();
//   hub->onFirstListener = [this] { startCall(); };
//   hub->onLastListener = [this] { stopCall(); };
//   SharedStreamListener handle = hub->listen({.onEvent = ..., .onError = ...});
//   handle.cancel();   // or let it go out of scope
//
// Errors do not end the broadcast: a listener stays subscribed and hears the next call's events.

#include <QtGlobal>

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tolvane {

namespace detail {

class ListenerRegistry {
public:
    virtual ~ListenerRegistry() = default;
    virtual void removeListener(quint64 id) = 0;
};

} // namespace detail

class [[nodiscard]] SharedStreamListener {
public:
    SharedStreamListener() = default;
    SharedStreamListener(std::weak_ptr<detail::ListenerRegistry> registry, quint64 id)
        : registry_(std::move(registry)), id_(id)
    {
    }
    SharedStreamListener(SharedStreamListener&& other) noexcept
        : registry_(std::move(other.registry_)), id_(std::exchange(other.id_, 0))
    {
    }
    SharedStreamListener& operator=(SharedStreamListener&& other) noexcept
    {
        if (this != &other) {
            cancel();
            registry_ = std::move(other.registry_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    SharedStreamListener(const SharedStreamListener&) = delete;
    SharedStreamListener& operator=(const SharedStreamListener&) = delete;
    ~SharedStreamListener() { cancel(); }

    void cancel()
    {
        const quint64 id = std::exchange(id_, 0);
        if (id == 0) return;
        if (auto registry = registry_.lock()) registry->removeListener(id);
        registry_.reset();
    }
    bool isActive() const { return id_ != 0 && !registry_.expired(); }

private:
    std::weak_ptr<detail::ListenerRegistry> registry_;
    quint64 id_ = 0;
};

template <class Event>
class SharedEventStream final : public detail::ListenerRegistry,
                                public std::enable_shared_from_this<SharedEventStream<Event>> {
public:
    struct Handlers {
        std::function<void(const Event&)> onEvent;
        std::function<void(std::exception_ptr)> onError;
    };

    std::function<void()> onFirstListener;
    std::function<void()> onLastListener;

    SharedStreamListener listen(Handlers handlers)
    {
        const quint64 id = nextId_++;
        listeners_.push_back({id, std::move(handlers)});
        SharedStreamListener handle(this->weak_from_this(), id);
        if (listeners_.size() == 1 && onFirstListener) {
            auto keep = this->shared_from_this();
            onFirstListener();
        }
        return handle;
    }

    bool hasListener() const { return !listeners_.empty(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    void add(const Event& event)
    {
        forEach([&](const Handlers& h) {
            if (h.onEvent) h.onEvent(event);
        });
    }
    void addError(std::exception_ptr error)
    {
        forEach([&](const Handlers& h) {
            if (h.onError) h.onError(error);
        });
    }

    void removeListener(quint64 id) override
    {
        const auto before = listeners_.size();
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
        if (before != 0 && listeners_.empty() && onLastListener) {
            auto keep = this->shared_from_this();
            onLastListener();
        }
    }

private:
    struct Entry {
        quint64 id;
        Handlers handlers;
    };

    // A listener may cancel itself or others from its callback: each is looked up afresh.
    template <class Fn>
    void forEach(Fn fn)
    {
        auto keep = this->shared_from_this();
        std::vector<quint64> ids;
        ids.reserve(listeners_.size());
        for (const Entry& e : listeners_) ids.push_back(e.id);
        for (quint64 id : ids) {
            auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](const Entry& e) { return e.id == id; });
            if (it == listeners_.end()) continue;
            Handlers copy = it->handlers;
            fn(copy);
        }
    }

    std::vector<Entry> listeners_;
    quint64 nextId_ = 1;
};

} // namespace tolvane
