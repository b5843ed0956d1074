#pragma once

// A flag that one coroutine awaits with a deadline on clock() (fake time in tests):
//
//   Latch exited;
//   connect(child, &ChildProcess::exited, &scope, [&exited] { exited.set(); });
//   if (!co_await exited.wait(1'860'000)) throw TimeoutError(1'860'000);
//
// The waiter resumes from the event loop, never inside set(): the code that sets the flag (a child
// process emitting a signal) may be destroyed by the resumed coroutine without harm.

#include <QCoro/QCoroTask>

#include <coroutine>
#include <memory>

namespace tolvane {

class Latch {
public:
    Latch();

    void set();
    bool isSet() const { return m_state->set; }
    // True when the flag is set within `ms` (at once when it is set already).
    QCoro::Task<bool> wait(qint64 ms);

private:
    struct State {
        bool set = false;
        std::coroutine_handle<> waiter;
        void wake();
    };

    // Holds a plain pointer: GCC 12 may destroy a co_await operand with a non-trivial destructor
    // twice; the waiting coroutine keeps the state alive.
    struct Awaiter {
        State* state;
        bool await_ready() const noexcept { return state->set; }
        void await_suspend(std::coroutine_handle<> awaiting) { state->waiter = awaiting; }
        void await_resume() const noexcept {}
    };

    std::shared_ptr<State> m_state;
};

}  // namespace tolvane
