#pragma once

// Handle of a timer started through a Clock (see clock.h).
//
//   class Heartbeat : public QObject {
//       Timer tick_ = clock().periodic(30'000, this, [this] { ping(); });
//   };
//
// The handle owns the timer: destroying it, moving another timer into it or calling cancel()
// stops the timer, so a member handle dies with its owner. It is [[nodiscard]] because a
// discarded handle would stop the timer at once. A timer also stops for good once its context
// object is destroyed: a dead owner never gets a callback.

#include <QPointer>

#include <functional>
#include <memory>

class QObject;

namespace tolvane {

namespace detail {

// Shared between the handle and the clock that schedules it.
struct TimerSlot {
    std::function<void()> callback;
    QPointer<QObject> context;
    bool hasContext = false;
    bool periodic = false;
    bool active = true;
    qint64 intervalMs = 0;
    // Set by the clock to drop what it keeps for this timer (a QTimer); called once it stops.
    std::function<void()> release;

    bool contextAlive() const { return !hasContext || !context.isNull(); }
    void stop();
};

// One expiry of the timer, called by the clock. Skips stopped timers and those whose context is
// gone; a single-shot timer stops before its callback runs. An exception escaping the callback
// goes to reportUnhandledError() and the timer goes on (a periodic one keeps ticking).
void fireTimer(const std::shared_ptr<TimerSlot>& slot);

}  // namespace detail

class [[nodiscard]] Timer {
public:
    Timer() = default;
    explicit Timer(std::shared_ptr<detail::TimerSlot> slot);
    Timer(Timer&& other) noexcept = default;
    Timer& operator=(Timer&& other) noexcept;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    ~Timer();

    // Stops the timer; its callback will not run again. Safe to call from the callback itself.
    void cancel();
    // True until a single-shot timer has fired, the timer is cancelled or its context is gone.
    bool isActive() const;

private:
    std::shared_ptr<detail::TimerSlot> slot_;
};

}  // namespace tolvane
