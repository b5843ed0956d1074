#include "core/async/unique_micros.h"

#include "core/async/clock.h"
#include "core/async/system_clock.h"

#include <algorithm>
#include <atomic>
#include <chrono>

namespace tolvane {

namespace {

// QDateTime stops at milliseconds: the system clock is read directly for the finer time; a
// replacement clock (tests) gives its milliseconds × 1000.
qint64 clockMicros()
{
    if (dynamic_cast<const SystemClock*>(&clock())) {
        using namespace std::chrono;
        return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    }
    return clock().nowUtc().toMSecsSinceEpoch() * 1000;
}

} // namespace

qint64 uniqueEpochMicros()
{
    static std::atomic<qint64> last{0};
    const qint64 now = clockMicros();
    qint64 previous = last.load();
    qint64 next = 0;
    do {
        next = std::max(now, previous + 1);
    } while (!last.compare_exchange_weak(previous, next));
    return next;
}

}  // namespace tolvane
