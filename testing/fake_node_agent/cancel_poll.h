#pragma once

// How long a fake's handler waits before it looks again for what nothing wakes it for, a call
// its client gave up: a gRPC handler is not told when its call is cancelled. The first looks come
// soon, so that a test ending a call finds its handler gone at once; a call held open longer is
// looked at less and less often, up to a few times a second, so that the streams a demo keeps open
// for minutes leave the agent idle.
//
//   CancelPoll poll;
//   while (!context->IsCancelled() && !done) changed.wait_for(lock, poll.next());

#include <chrono>

namespace tolvane::test {

class CancelPoll {
public:
    static constexpr std::chrono::milliseconds kFirst{5};
    static constexpr std::chrono::milliseconds kLongest{100};
    // Held this long, the pause starts to grow.
    static constexpr std::chrono::milliseconds kQuickFor{200};

    std::chrono::milliseconds next()
    {
        waited_ += pause_;
        const std::chrono::milliseconds now = pause_;
        if (waited_ >= kQuickFor && pause_ < kLongest)
            pause_ = std::min(pause_ * 2, kLongest);
        return now;
    }

private:
    std::chrono::milliseconds pause_ = kFirst;
    std::chrono::milliseconds waited_{0};
};

}  // namespace tolvane::test
