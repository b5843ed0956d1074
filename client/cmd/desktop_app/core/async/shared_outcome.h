#pragma once

// One outcome that several coroutines await: the first asker starts the work, later askers join
// it, and every one resumes with the same value, or with the same failure rethrown.
//
//   auto outcome = std::make_shared<SharedOutcome<ExitAnswer>>();
//   ExitAnswer answer = co_await outcome->wait();   // in every caller, holding `outcome` meanwhile
//   outcome->set(ExitAnswer::exit);                 // once, by the work: resumes every waiter
//
// `SharedOutcome<void>` carries no value: the work ends it with `finish(error)`, a null error
// being success.

#include <coroutine>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace tolvane {

template <typename T>
class SharedOutcome {
    using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

public:
    // Holds a plain pointer: GCC 12 may destroy a co_await operand with a non-trivial destructor
    // twice. The awaiting coroutine keeps the outcome alive.
    struct Awaiter {
        SharedOutcome* outcome;

        bool await_ready() const noexcept { return outcome->isSet(); }
        void await_suspend(std::coroutine_handle<> waiter) { outcome->waiters_.push_back(waiter); }
        T await_resume() const
        {
            if (outcome->error_) {
                std::rethrow_exception(outcome->error_);
            }
            if constexpr (!std::is_void_v<T>) {
                return *outcome->value_;
            }
        }
    };

    Awaiter wait() { return Awaiter{this}; }
    bool isSet() const { return value_.has_value() || error_ != nullptr; }

    template <typename U = T>
        requires(!std::is_void_v<U>)
    void set(U value)
    {
        value_ = std::move(value);
        resumeWaiters();
    }

    // Ends the outcome: every waiter resumes, and rethrows `error` when there is one.
    void finish(std::exception_ptr error)
        requires std::is_void_v<T>
    {
        if (error) {
            error_ = std::move(error);
        } else {
            value_.emplace();
        }
        resumeWaiters();
    }

private:
    void resumeWaiters()
    {
        for (const std::coroutine_handle<> waiter : std::exchange(waiters_, {})) {
            waiter.resume();
        }
    }

    std::optional<Stored> value_;
    std::exception_ptr error_;
    std::vector<std::coroutine_handle<>> waiters_;
};

}  // namespace tolvane
