// A handler held open looks for its call's end soon at first and then only a few times a second,
// so that the streams a demo keeps open leave the fake agent idle.

#include "testing/fake_node_agent/cancel_poll.h"

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

// How many looks a handler takes while held for `span`, and the longest pause between two.
struct Looks {
    int count = 0;
    std::chrono::milliseconds longest{0};
};

Looks looksWithin(std::chrono::milliseconds span)
{
    CancelPoll poll;
    Looks looks;
    for (std::chrono::milliseconds waited{0}; waited < span; ++looks.count) {
        const std::chrono::milliseconds pause = poll.next();
        looks.longest = std::max(looks.longest, pause);
        waited += pause;
    }
    return looks;
}

TEST(CancelPoll, LooksSoonAtFirstAndRarelyOnceHeldLong)
{
    using std::chrono::milliseconds;
    // A test ending a call within its first fifth of a second finds the handler gone within 5 ms.
    EXPECT_EQ(looksWithin(milliseconds(200)).longest, CancelPoll::kFirst);
    // Held for a minute: about ten looks a second, not two hundred.
    const Looks minute = looksWithin(milliseconds(60'000));
    EXPECT_EQ(minute.longest, CancelPoll::kLongest);
    EXPECT_LE(minute.count, 40 + 60 * 10 + 5);
}

}  // namespace
}  // namespace tolvane::test
