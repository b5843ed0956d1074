#include "core/async/system_clock.h"

#include <QTimer>

#include <algorithm>
#include <limits>

namespace tolvane {

SystemClock::SystemClock()
{
    elapsed_.start();
}

qint64 SystemClock::nowMs() const
{
    return elapsed_.elapsed();
}

QDateTime SystemClock::nowUtc() const
{
    return QDateTime::currentDateTimeUtc();
}

void SystemClock::schedule(const std::shared_ptr<detail::TimerSlot>& slot, qint64 delayMs)
{
    auto* timer = new QTimer(slot->context.data());
    timer->setSingleShot(!slot->periodic);
    // Coarse timers may fire 5% early; the schedules here (420 ms splash, 30 s heartbeat) are
    // minimums, so ask for precise ones.
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer, &QTimer::timeout, timer, [slot] { detail::fireTimer(slot); });
    slot->release = [guard = QPointer<QTimer>(timer)] {
        if (guard) {
            guard->stop();
            guard->deleteLater();
        }
    };
    const auto limit = static_cast<qint64>(std::numeric_limits<int>::max());
    timer->start(static_cast<int>(std::min(delayMs, limit)));
}

}  // namespace tolvane
