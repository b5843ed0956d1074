/*
 * Checks that the microsecond ids are strictly increasing, first on the real system clock and then
 * on a fake one that stands still, goes back and moves on.
 */
#include "core/async/unique_micros.h"

#include "testing/fake_clock/fake_clock.h"

#include <gtest/gtest.h>

#include <chrono>

namespace tolvane {
namespace {

TEST(UniqueMicrosTest, ReadsTheSystemClocksMicrosecondsAndNeverRepeats)
{
    using namespace std::chrono;
    const auto before = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    qint64 previous = 0;
    bool finerThanMilliseconds = false;
    for (int i = 0; i < 200; ++i) {
        const qint64 value = uniqueEpochMicros();
        EXPECT_GT(value, previous);
        finerThanMilliseconds = finerThanMilliseconds || value % 1000 != 0;
        previous = value;
    }
    const auto after = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    EXPECT_GE(previous, before);
    // Calls faster than one per microsecond can push the ids ahead of the clock, by one a call at
    // most, hence the slack of 200.
    EXPECT_LE(previous, after + 200);
    EXPECT_TRUE(finerThanMilliseconds);
}

TEST(UniqueMicrosTest, AClockThatStandsStillOrGoesBackStillGivesNewValues)
{
    ScopedFakeClock clock(QDateTime(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC));
    const qint64 first = uniqueEpochMicros();
    EXPECT_GE(first, clock.nowUtc().toMSecsSinceEpoch() * 1000);
    EXPECT_EQ(uniqueEpochMicros(), first + 1);
    {
        // Set back a year: the ids keep counting up.
        ScopedFakeClock earlier(QDateTime(QDate(2019, 1, 1), QTime(0, 0), Qt::UTC));
        EXPECT_EQ(uniqueEpochMicros(), first + 2);
    }
    clock.advance(1);
    // Ids from the test above are already past 2020, so in the same process first + 3 wins; run
    // alone, the clock's step of 1000 µs does.
    EXPECT_EQ(uniqueEpochMicros(), std::max(first + 3, clock.nowUtc().toMSecsSinceEpoch() * 1000));
}

} // namespace
} // namespace tolvane
