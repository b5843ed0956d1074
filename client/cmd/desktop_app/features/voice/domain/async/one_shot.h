#pragma once

// One value or failure that arrives later on the UI thread and that any number of coroutines
// await; the first outcome wins. Used for the endpoint's ready evidence, a close in progress and
// the steps of a serial chain.
//
//   auto ready = std::make_shared<OneShot<Evidence>>();
//   ready->complete(evidence);                 // or ready->fail(std::make_exception_ptr(...))
//   Evidence e = co_await ready->wait();       // rethrows a failure

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace tolvane {

using Unit = std::monostate;

template <class T>
class OneShot : public std::enable_shared_from_this<OneShot<T>> {
public:
    bool isDone() const { return done_; }
    bool isFailed() const { return done_ && error_; }

    void complete(T value)
    {
        if (done_) {
            return;
        }
        value_ = std::move(value);
        settle();
    }
    void fail(std::exception_ptr error)
    {
        if (done_) {
            return;
        }
        error_ = std::move(error);
        settle();
    }

    class Awaiter {
    public:
        explicit Awaiter(std::shared_ptr<OneShot> shot) : shot_(std::move(shot)) {}
        bool await_ready() const noexcept { return shot_->done_; }
        void await_suspend(std::coroutine_handle<> waiter) { shot_->waiters_.push_back(waiter); }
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
        done_ = true;
        auto keep = this->shared_from_this();
        auto waiters = std::exchange(waiters_, {});
        for (auto waiter : waiters) {
            waiter.resume();
        }
    }

    bool done_ = false;
    std::optional<T> value_;
    std::exception_ptr error_;
    std::vector<std::coroutine_handle<>> waiters_;
};

} // namespace tolvane
