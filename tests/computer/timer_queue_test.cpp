#include <optional>

#include <gtest/gtest.h>

#include "runtime/computer/support/timer_queue.h"

namespace computer {
namespace {

using namespace std::chrono_literals;

// A wake-up planned for a request's deadline stays when that request's timer is cancelled and
// only the session's end is left: the next request's deadline then comes later than the plan and
// needs no notification, instead of waking the thread once per request.
TEST(ComputerTimerQueueTest, APlannedWakeUpAheadStaysUntilAnEarlierTimer)
{
    const Clock::time_point now = Clock::now();
    const Clock::time_point never = Clock::time_point::max();
    const struct {
        const char* name;
        Clock::time_point planned;
        std::optional<Clock::time_point> earliest;
        Clock::time_point expected;
    } cases[] = {
        {"cancelled request, session end left", now + 10s, now + 1h, now + 10s},
        {"cancelled request, nothing left", now + 10s, std::nullopt, now + 10s},
        {"earlier timer", now + 10s, now + 5s, now + 5s},
        {"plan reached, timer left", now - 1ms, now + 1h, now + 1h},
        {"plan reached, nothing left", now, std::nullopt, never},
        {"no plan, new timer", never, now + 10s, now + 10s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nextWakeUp(now, c.planned, c.earliest), c.expected) << c.name;
}

} // namespace
} // namespace computer
