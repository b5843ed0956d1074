#pragma once

// A pause inside a coroutine, measured on the clock in force (fake time in tests):
//
//   QCoro::Task<> AppStartupGate::keepSplash() {
//       co_await delay(420);
//       ...
//   }
//
// The timer belongs to the awaiting coroutine: it is started when the coroutine suspends and
// resumes it on the UI thread. delay(0) still suspends until the next turn of the clock.

#include "core/async/clock.h"

#include <coroutine>

namespace tolvane {

class DelayAwaitable {
public:
    DelayAwaitable(Clock& clock, qint64 ms) : clock_(&clock), ms_(ms) {}

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> awaiting)
    {
        timer_ = clock_->singleShot(ms_, nullptr, [awaiting] { awaiting.resume(); });
    }
    void await_resume() const noexcept {}

private:
    Clock* clock_;
    qint64 ms_;
    Timer timer_;
};

inline DelayAwaitable delay(qint64 ms)
{
    return DelayAwaitable(clock(), ms);
}

}  // namespace tolvane
