#pragma once

// A single-subscription stream of events: the producer adds events, at most one error and one
// close; the one listener receives them in order on the UI thread. Work starts when it is listened
// to, and cancelling the subscription stops it: nothing is delivered after a cancel.
//
//   EventStreamController<Event> controller;
//   controller.setOnListen([] { startWork(); });
//   controller.setOnCancel([] { stopWork(); });
//   EventStream<Event> events = controller.stream();
//   auto subscription = events.listen({.onEvent = show, .onError = fail, .onDone = finish});
//   subscription.cancel();   // or let it go out of scope

#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

namespace tolvane {

template <class T>
struct EventStreamHandlers {
    std::function<void(const T&)> onEvent;
    std::function<void(std::exception_ptr)> onError;
    std::function<void()> onDone;
};

namespace detail {

template <class T>
struct EventStreamState {
    EventStreamHandlers<T> handlers;
    std::function<void()> onListen;
    std::function<void()> onCancel;
    bool listened = false;
    bool cancelled = false;
    bool closed = false;

    bool delivering() const { return listened && !cancelled && !closed; }
};

} // namespace detail

// Ends the listening when cancelled or destroyed.
class EventStreamSubscription {
public:
    EventStreamSubscription() = default;
    explicit EventStreamSubscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    EventStreamSubscription(EventStreamSubscription&& other) noexcept
        : cancel_(std::exchange(other.cancel_, {}))
    {
    }
    EventStreamSubscription& operator=(EventStreamSubscription&& other) noexcept
    {
        if (this != &other) {
            cancel();
            cancel_ = std::exchange(other.cancel_, {});
        }
        return *this;
    }
    EventStreamSubscription(const EventStreamSubscription&) = delete;
    EventStreamSubscription& operator=(const EventStreamSubscription&) = delete;
    ~EventStreamSubscription() { cancel(); }

    void cancel()
    {
        if (auto cancel = std::exchange(cancel_, {}))
            cancel();
    }

private:
    std::function<void()> cancel_;
};

template <class T>
class EventStream {
public:
    // `producer` is kept alive by this handle, so a stream never listened to frees its producer.
    explicit EventStream(std::shared_ptr<detail::EventStreamState<T>> state,
        std::shared_ptr<void> producer = {})
        : state_(std::move(state)), producer_(std::move(producer))
    {
    }

    // Throws std::logic_error on a second listen: the stream has one listener for its life.
    [[nodiscard]] EventStreamSubscription listen(EventStreamHandlers<T> handlers)
    {
        if (state_->listened)
            throw std::logic_error("event stream already listened to");
        state_->listened = true;
        state_->handlers = std::move(handlers);
        std::weak_ptr<detail::EventStreamState<T>> weak = state_;
        EventStreamSubscription subscription([weak] {
            auto state = weak.lock();
            if (!state || state->cancelled || state->closed)
                return;
            state->cancelled = true;
            state->handlers = {};
            if (auto onCancel = std::exchange(state->onCancel, {}))
                onCancel();
        });
        if (auto onListen = std::exchange(state_->onListen, {}))
            onListen();
        return subscription;
    }

private:
    std::shared_ptr<detail::EventStreamState<T>> state_;
    std::shared_ptr<void> producer_;
};

template <class T>
class EventStreamController {
public:
    // The callbacks must not own the producer; `producer` is owned by the handle instead.
    EventStream<T> stream(std::shared_ptr<void> producer = {}) const
    {
        return EventStream<T>(state_, std::move(producer));
    }

    void setOnListen(std::function<void()> onListen) { state_->onListen = std::move(onListen); }
    void setOnCancel(std::function<void()> onCancel) { state_->onCancel = std::move(onCancel); }

    bool isCancelled() const { return state_->cancelled; }

    // Dropped after a cancel or close, and before a listener exists.
    void add(const T& event)
    {
        if (!state_->delivering())
            return;
        // The handler may cancel the subscription, which clears the handlers it runs from.
        auto onEvent = state_->handlers.onEvent;
        if (onEvent)
            onEvent(event);
    }

    // Delivers the error and closes the stream.
    void addError(std::exception_ptr error)
    {
        if (!state_->delivering())
            return;
        auto handlers = std::exchange(state_->handlers, {});
        state_->closed = true;
        if (handlers.onError)
            handlers.onError(error);
        if (handlers.onDone)
            handlers.onDone();
    }

    void close()
    {
        if (!state_->delivering())
            return;
        auto handlers = std::exchange(state_->handlers, {});
        state_->closed = true;
        if (handlers.onDone)
            handlers.onDone();
    }

private:
    std::shared_ptr<detail::EventStreamState<T>> state_ = std::make_shared<detail::EventStreamState<T>>();
};

} // namespace tolvane
