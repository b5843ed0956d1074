#include "internal/update/deadline.h"

namespace updater {

Error deadlineExceeded()
{
    return Error("context deadline exceeded");
}

Deadline Deadline::after(Clock::duration d)
{
    const auto now = Clock::now();
    if (d > Clock::time_point::max() - now)
        return Deadline();
    return Deadline(now + d);
}

Clock::duration Deadline::remaining() const
{
    auto now = Clock::now();
    return at_ > now ? at_ - now : Clock::duration::zero();
}

Clock::time_point Deadline::within(Clock::duration limit) const
{
    auto now = Clock::now();
    if (at_ - now > limit)
        return now + limit;
    return at_;
}

Status Deadline::check() const
{
    if (expired())
        return deadlineExceeded();
    return {};
}

} // namespace updater
