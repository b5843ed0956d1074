#pragma once

// A value (or failure) that is settled once and read by anyone later: the result of one call,
// the user's approval, the stop of a flight. Waiters run on settlement, in the order they came;
// settling again does nothing. UI thread only.
//
//   auto approval = std::make_shared<OneShot<TranslationApproval>>();
//   approval->onSettled([] { ... });
//   TranslationApproval given = co_await OneShot<TranslationApproval>::wait(approval);   // throws its failure

#include <QCoro/QCoroTask>

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace tolvane {

template <class T>
class OneShot {
public:
    bool settled() const { return value_.has_value() || error_ != nullptr; }
    const std::optional<T>& value() const { return value_; }
    const std::exception_ptr& error() const { return error_; }

    void succeed(T value)
    {
        if (settled()) {
            return;
        }
        value_ = std::move(value);
        notify();
    }
    void fail(std::exception_ptr error)
    {
        if (settled()) {
            return;
        }
        error_ = error ? std::move(error) : std::make_exception_ptr(std::runtime_error("unsettled failure"));
        notify();
    }
    // Runs at once when already settled.
    void onSettled(std::function<void()> callback)
    {
        if (settled()) {
            callback();
            return;
        }
        waiters_.push_back(std::move(callback));
    }

    class Awaiter {
    public:
        explicit Awaiter(std::shared_ptr<OneShot> shot) : shot_(std::move(shot)) {}
        bool await_ready() const noexcept { return shot_->settled(); }
        void await_suspend(std::coroutine_handle<> waiter)
        {
            shot_->waiters_.push_back([waiter] { waiter.resume(); });
        }
        T await_resume()
        {
            if (shot_->error_) {
                std::rethrow_exception(shot_->error_);
            }
            return *shot_->value_;
        }

    private:
        std::shared_ptr<OneShot> shot_;
    };

    static Awaiter wait(std::shared_ptr<OneShot> shot) { return Awaiter(std::move(shot)); }

private:
    void notify()
    {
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
        auto shot = weakShot.lock();
        if (!r || !shot) {
            return;
        }
        if (shot->error()) {
            r->fail(shot->error());
        } else {
            r->succeed(*shot->value());
        }
    });
    return race;
}

} // namespace tolvane
