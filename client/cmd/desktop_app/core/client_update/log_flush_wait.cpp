#include "core/client_update/log_flush_wait.h"

#include "core/async/clock.h"
#include "core/async/delay.h"

#include <algorithm>

namespace tolvane {

namespace {

constexpr qint64 kPollStepMs = 10;

}  // namespace

QCoro::Task<bool> waitForLogFlush(const RotatingFileLogOutput& output, std::chrono::milliseconds bound)
{
    const qint64 deadline = clock().nowMs() + bound.count();
    while (!output.isIdle()) {
        const qint64 left = deadline - clock().nowMs();
        if (left <= 0) {
            co_return false;
        }
        co_await delay(std::min(kPollStepMs, left));
    }
    co_return true;
}

}  // namespace tolvane
