#pragma once

// One result that several coroutines await: the first asker starts the work, later askers join
// it, and all resume with the same value.
//
//   auto outcome = std::make_shared<SharedOutcome<ExitAnswer>>();
//   ExitAnswer answer = co_await outcome->wait();
//   outcome->set(ExitAnswer::exit);   // resumes every waiter

#include <coroutine>
#include <optional>
#include <utility>
#include <vector>

namespace tolvane {

template <typename T>
class SharedOutcome {
public:
    struct Awaiter {
        SharedOutcome* outcome;
        bool await_ready() const noexcept { return outcome->value_.has_value(); }
        void await_suspend(std::coroutine_handle<> waiter) { outcome->waiters_.push_back(waiter); }
        T await_resume() const { return *outcome->value_; }
    };

    Awaiter wait() { return Awaiter{this}; }
    bool isSet() const { return value_.has_value(); }

    void set(T value)
    {
        value_ = std::move(value);
        for (std::coroutine_handle<> waiter : std::exchange(waiters_, {})) {
            waiter.resume();
        }
    }

private:
    std::optional<T> value_;
    std::vector<std::coroutine_handle<>> waiters_;
};

}  // namespace tolvane
