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
//
// With an owner, the pause also ends, early, when the owner is destroyed, so that a coroutine that
// looks at its owner after the pause ends then instead of staying suspended on the timer:
//
//   co_await delay(retryMs, self.data());
//   if (!self) co_return;

#include "core/async/clock.h"

#include <QObject>
#include <QPointer>

#include <coroutine>
#include <memory>

namespace tolvane {

class DelayAwaitable {
public:
    DelayAwaitable(Clock& clock, qint64 ms, QObject* owner = nullptr)
        : clock_(&clock), ms_(ms), owner_(owner), watchesOwner_(owner != nullptr)
    {
    }
    // Moved (by the coroutine machinery) only before it suspends, while it holds no watch yet.
    DelayAwaitable(DelayAwaitable&&) = default;
    DelayAwaitable& operator=(DelayAwaitable&&) = delete;
    ~DelayAwaitable() { QObject::disconnect(ownerGone_); }

    // An owner already gone ends the pause at once.
    bool await_ready() const noexcept { return watchesOwner_ && !owner_; }
    void await_suspend(std::coroutine_handle<> awaiting)
    {
        // Whichever comes first resumes; the other then finds the coroutine resumed already.
        auto resumed = std::make_shared<bool>(false);
        auto resume = [awaiting, resumed] {
            if (!std::exchange(*resumed, true)) {
                awaiting.resume();
            }
        };
        if (owner_) {
            ownerGone_ = QObject::connect(owner_, &QObject::destroyed, resume);
        }
        timer_ = clock_->singleShot(ms_, nullptr, resume);
    }
    void await_resume() const noexcept {}

private:
    Clock* clock_;
    qint64 ms_;
    QPointer<QObject> owner_;
    bool watchesOwner_;
    QMetaObject::Connection ownerGone_;
    Timer timer_;
};

inline DelayAwaitable delay(qint64 ms, QObject* owner = nullptr)
{
    return DelayAwaitable(clock(), ms, owner);
}

}  // namespace tolvane
