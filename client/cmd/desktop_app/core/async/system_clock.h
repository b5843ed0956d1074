#pragma once

// The production clock: QElapsedTimer for the monotonic time, the system's UTC time, QTimer for
// timers (parented to the timer's context so it dies with it). Reached through clock().

#include "core/async/clock.h"

#include <QElapsedTimer>

namespace tolvane {

class SystemClock final : public Clock {
public:
    SystemClock();

    qint64 nowMs() const override;
    QDateTime nowUtc() const override;

protected:
    void schedule(const std::shared_ptr<detail::TimerSlot>& slot, qint64 delayMs) override;

private:
    QElapsedTimer elapsed_;
};

}  // namespace tolvane
