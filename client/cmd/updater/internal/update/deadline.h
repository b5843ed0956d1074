#pragma once

#include "internal/update/error.h"

#include <chrono>

namespace updater {

using Clock = std::chrono::steady_clock;

// The one overall deadline of a command; every blocking step is bounded by it.
class Deadline {
public:
    Deadline() = default;
    // Saturates instead of overflowing for very long durations.
    static Deadline after(Clock::duration d);
    static Deadline none() { return Deadline(); }

    bool expired() const { return Clock::now() >= at_; }
    Clock::time_point at() const { return at_; }
    // Remaining time, clamped at zero.
    Clock::duration remaining() const;
    // The earlier of this deadline and now + limit.
    Clock::time_point within(Clock::duration limit) const;
    // The cancellation error once the deadline has passed.
    Status check() const;

private:
    explicit Deadline(Clock::time_point at) : at_(at) {}
    Clock::time_point at_ = Clock::time_point::max();
};

Error deadlineExceeded();

} // namespace updater
