#pragma once

// The clock and timer facade. Everything that waits, repeats or reads the time goes through the
// process-wide clock(), so tests swap in a fake clock and run "150 s" without sleeping.
//
//   qint64 started = clock().nowMs();                      // monotonic milliseconds
//   QDateTime stamp = clock().nowUtc();                    // wall clock, UTC
//   Timer giveUp = clock().singleShot(150'000, this, [this] { fail(); });
//   Timer beat = clock().periodic(30'000, this, [this] { ping(); });
//   co_await delay(420);                                   // see delay.h
//
//   FakeClock fake;                                        // in a test (testing/fake_clock)
//   ScopedClock use(fake);                                 // clock() is `fake` until scope end
//
// Timer callbacks run on the thread of the event loop that drives the clock (the UI thread).

#include "core/async/timer.h"

#include <QDateTime>

#include <functional>
#include <memory>

class QObject;

namespace tolvane {

class Clock {
public:
    virtual ~Clock() = default;

    // Milliseconds on a monotonic scale with an arbitrary origin; only differences mean something.
    virtual qint64 nowMs() const = 0;
    // The wall-clock time in UTC.
    virtual QDateTime nowUtc() const = 0;

    // Runs `callback` once after `ms` (a negative value counts as 0). `context` may be null; when
    // given, the timer ends with it.
    Timer singleShot(qint64 ms, QObject* context, std::function<void()> callback);
    // Runs `callback` every `intervalMs` (> 0), the first time one interval from now.
    Timer periodic(qint64 intervalMs, QObject* context, std::function<void()> callback);

protected:
    // Arranges for detail::fireTimer(slot) after `delayMs`, then every slot->intervalMs for a
    // periodic slot while it stays active. May set slot->release to free its own resources.
    virtual void schedule(const std::shared_ptr<detail::TimerSlot>& slot, qint64 delayMs) = 0;

private:
    Timer start(qint64 delayMs, bool periodic, QObject* context, std::function<void()> callback);
};

// The clock in force: the innermost ScopedClock's, else the system clock.
Clock& clock();

// Makes `replacement` the process-wide clock for the lifetime of this object (tests). Scopes nest
// and must end in reverse order.
class ScopedClock {
public:
    explicit ScopedClock(Clock& replacement);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    Clock* replacement_;
    Clock* previous_;
};

}  // namespace tolvane
