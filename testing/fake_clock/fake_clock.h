#pragma once

// A clock whose time moves only when the test says so:
//
//   ScopedFakeClock clock;                 // installed as tolvane::clock() for this scope
//   Timer t = tolvane::clock().singleShot(150'000, nullptr, [&] { timedOut = true; });
//   clock.advance(149'999);                // nothing yet
//   clock.advance(1);                      // fires
//
// advance() fires every timer that falls due within the step, in time order (timers due at the
// same moment in the order they were armed; a periodic timer re-arms after each tick), including
// timers armed by callbacks while advancing. The time reads as each timer's due time while its
// callback runs. Coroutines waiting in delay() resume inside advance(). Misuse (a negative step, a
// callback that advances the clock again) stops the test with a message.

#include "core/async/clock.h"

#include <map>
#include <optional>
#include <utility>

namespace tolvane {

class FakeClock : public Clock {
public:
    // The wall clock starts at `startUtc` and moves with the monotonic time, which starts at 0.
    explicit FakeClock(QDateTime startUtc = QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC));

    qint64 nowMs() const override { return nowMs_; }
    QDateTime nowUtc() const override;

    void advance(qint64 ms);
    // Timers still to fire (cancelled ones and those of destroyed contexts do not count).
    int pendingTimerCount() const;
    // Milliseconds from now until the next timer is due, if any.
    std::optional<qint64> nextDueInMs() const;

protected:
    void schedule(const std::shared_ptr<detail::TimerSlot>& slot, qint64 delayMs) override;

private:
    using DueKey = std::pair<qint64, quint64>;  // (due time, arming order)

    void prune() const;

    QDateTime startUtc_;
    qint64 nowMs_ = 0;
    quint64 nextSequence_ = 0;
    bool advancing_ = false;
    mutable std::map<DueKey, std::weak_ptr<detail::TimerSlot>> queue_;
};

// A FakeClock that is the process-wide clock while it lives.
class ScopedFakeClock : public FakeClock {
public:
    using FakeClock::FakeClock;

private:
    ScopedClock scope_{*this};
};

}  // namespace tolvane
