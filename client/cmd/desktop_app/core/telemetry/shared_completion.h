#pragma once

// A completion several coroutines can wait for (a single-flight operation's joiners):
//
//   auto done = std::make_shared<SharedCompletion>();
//   ...                                  // later, once: done->finish();
//   co_await done->wait();               // in each joiner; keep `done` alive meanwhile

#include <coroutine>
#include <utility>
#include <vector>

namespace tolvane {

class SharedCompletion {
public:
    // Holds a plain pointer: GCC 12 may destroy a co_await operand with a non-trivial destructor
    // twice. The waiter keeps the completion alive through its own shared pointer.
    struct Awaiter {
        SharedCompletion* completion;
        bool await_ready() const noexcept { return completion->done_; }
        void await_suspend(std::coroutine_handle<> waiter) { completion->waiters_.push_back(waiter); }
        void await_resume() const noexcept {}
    };

    Awaiter wait() { return Awaiter{this}; }
    bool isDone() const { return done_; }

    void finish()
    {
        done_ = true;
        for (std::coroutine_handle<> waiter : std::exchange(waiters_, {})) {
            waiter.resume();
        }
    }

private:
    bool done_ = false;
    std::vector<std::coroutine_handle<>> waiters_;
};

}  // namespace tolvane
