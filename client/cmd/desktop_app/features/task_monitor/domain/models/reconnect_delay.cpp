#include "features/task_monitor/domain/models/reconnect_delay.h"

#include <cmath>

namespace tolvane {

int taskStreamReconnectDelaySeconds(int attempts, double random)
{
    constexpr int kFirst = 3;
    constexpr int kCap = 60;
    // 3 × 2^5 is past the cap already; stopping there keeps the shift from overflowing.
    const int base = attempts >= 5 ? kCap : std::min(kFirst << std::max(attempts, 0), kCap);
    const int jitter = static_cast<int>(std::floor(random * base * 0.3));
    return base + jitter;
}

} // namespace tolvane
