#pragma once

// One piece of work whose end many callers await: the single-flight start hands each caller an
// awaiter of the same outcome, and a failure reaches every one of them.
//
//   auto shared = std::make_shared<SharedOutcome>();
//   co_await shared->wait();                  // in every caller, holding `shared` meanwhile
//   shared->finish(error);                    // once, by the work

#include <coroutine>
#include <exception>
#include <utility>
#include <vector>

namespace tolvane {

class SharedOutcome {
public:
    void finish(std::exception_ptr error)
    {
        m_done = true;
        m_error = std::move(error);
        for (const std::coroutine_handle<> waiter : std::exchange(m_waiters, {})) {
            waiter.resume();
        }
    }

    // Holds a plain pointer: GCC 12 may destroy a co_await operand with a non-trivial destructor
    // twice. The awaiting coroutine keeps the outcome alive.
    struct Awaiter {
        SharedOutcome* outcome;

        bool await_ready() const noexcept { return outcome->m_done; }
        void await_suspend(std::coroutine_handle<> waiter) { outcome->m_waiters.push_back(waiter); }
        void await_resume() const
        {
            if (outcome->m_error) {
                std::rethrow_exception(outcome->m_error);
            }
        }
    };

    Awaiter wait() { return Awaiter{this}; }

private:
    bool m_done = false;
    std::exception_ptr m_error;
    std::vector<std::coroutine_handle<>> m_waiters;
};

}  // namespace tolvane
