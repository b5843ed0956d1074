#pragma once

// One value or failure that arrives later on the UI thread, read by anyone afterwards: the result
// of one call, the user's approval, an endpoint's ready evidence, the stop of a flight. The first
// outcome wins; settling again does nothing. Coroutines await it; callbacks run on settlement, in
// the order they came, or at once when it has settled already. Create it with std::make_shared.
//
//   auto ready = std::make_shared<OneShot<Evidence>>();
//   ready->complete(evidence);                 // or ready->fail(std::make_exception_ptr(...))
//   Evidence e = co_await ready->wait();       // rethrows a failure

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <variant>
#include <vector>

namespace tolvane {

using Unit = std::monostate;

template <class T>
class OneShot : public std::enable_shared_from_this<OneShot<T>> {
public:
    bool isDone() const { return value_.has_value() || error_ != nullptr; }
    bool isFailed() const { return error_ != nullptr; }
    const std::optional<T>& value() const { return value_; }
    const std::exception_ptr& error() const { return error_; }

    void complete(T value)
    {
        if (isDone()) {
            return;
        }
        value_ = std::move(value);
        settle();
    }
    void fail(std::exception_ptr error)
    {
        if (isDone()) {
            return;
        }
        error_ = error ? std::move(error) : std::make_exception_ptr(std::runtime_error("unsettled failure"));
        settle();
    }
    void onSettled(std::function<void()> callback)
    {
        if (isDone()) {
            callback();
            return;
        }
        waiters_.push_back(std::move(callback));
    }

    class Awaiter {
    public:
        explicit Awaiter(std::shared_ptr<OneShot> shot) : shot_(std::move(shot)) {}
        bool await_ready() const noexcept { return shot_->isDone(); }
        void await_suspend(std::coroutine_handle<> waiter)
        {
            shot_->waiters_.push_back([waiter] { waiter.resume(); });
        }
        T await_resume() const
        {
            if (shot_->error_) {
                std::rethrow_exception(shot_->error_);
            }
            return *shot_->value_;
        }

    private:
        std::shared_ptr<OneShot> shot_;
    };

    Awaiter wait() { return Awaiter(this->shared_from_this()); }

    static std::shared_ptr<OneShot> completed(T value)
    {
        auto shot = std::make_shared<OneShot>();
        shot->complete(std::move(value));
        return shot;
    }

private:
    void settle()
    {
        // A waiter may drop the last other reference to this shot.
        auto keep = this->shared_from_this();
        auto waiters = std::exchange(waiters_, {});
        for (auto& waiter : waiters) {
            waiter();
        }
    }

    std::optional<T> value_;
    std::exception_ptr error_;
    std::vector<std::function<void()>> waiters_;
};

// The first of `shot` and `stop` to settle: the shot's outcome, or `stopped` when the stop came
// first.
template <class T, class S>
std::shared_ptr<OneShot<T>> firstOf(const std::shared_ptr<OneShot<T>>& shot, const std::shared_ptr<OneShot<S>>& stop,
                                    std::exception_ptr stopped)
{
    auto race = std::make_shared<OneShot<T>>();
    std::weak_ptr<OneShot<T>> weakRace = race;
    stop->onSettled([weakRace, stopped] {
        if (auto r = weakRace.lock()) {
            r->fail(stopped);
        }
    });
    // Weak both ways: the waiter lives in the shot's own list, so a strong capture would keep a
    // shot that never settles alive for good.
    std::weak_ptr<OneShot<T>> weakShot = shot;
    shot->onSettled([weakRace, weakShot] {
        auto r = weakRace.lock();
        auto s = weakShot.lock();
        if (!r || !s) {
            return;
        }
        if (s->error()) {
            r->fail(s->error());
        } else {
            r->complete(*s->value());
        }
    });
    return race;
}

}  // namespace tolvane
