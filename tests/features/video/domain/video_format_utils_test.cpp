/*
 * Pins the texts shown for file sizes, durations and bit rates, and the conversion between seconds
 * and time spans. The first three tests walk tables of inputs and expected texts, with values on
 * both sides of each change of unit. The last one covers the two conversions, which work to the
 * millisecond.
 */
#include "features/video/domain/video_format_utils.h"

#include <gtest/gtest.h>

namespace tolvane::video_tools {
namespace {

using namespace std::chrono;

TEST(VideoFormatUtils, SizesStepUpAtEachPowerOf1024)
{
    // The unit is chosen before rounding, so one byte short of a megabyte reads 1024.0 KB and not
    // 1.0 MB. Gigabytes carry two decimals, the smaller units one, and bytes none.
    const std::vector<std::pair<qint64, const char*>> cases{
        {0, "0 B"},          {1023, "1023 B"},          {1024, "1.0 KB"},        {1536, "1.5 KB"},
        {1048575, "1024.0 KB"}, {1048576, "1.0 MB"},    {1073741823, "1024.0 MB"}, {1073741824, "1.00 GB"},
        {1342177280, "1.25 GB"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(formatFileSize(bytes), QString::fromUtf8(text)) << bytes;
    }
}

TEST(VideoFormatUtils, DurationsDropFractionsAndPadOnlyTheLongForm)
{
    // Fractions are cut, not rounded: 59.9 s stays at 59. Hours appear from 3600 s on, and 100
    // hours are not wrapped into days.
    const std::vector<std::tuple<Micros, const char*, const char*>> cases{
        {Micros::zero(), "00:00", "0m 0s"},
        {milliseconds(59900), "00:59", "0m 59s"},
        {seconds(9), "00:09", "0m 9s"},
        {seconds(65), "01:05", "1m 5s"},
        {seconds(3599), "59:59", "59m 59s"},
        {seconds(3600), "01:00:00", "1h 0m 0s"},
        {seconds(3725), "01:02:05", "1h 2m 5s"},
        {hours(100), "100:00:00", "100h 0m 0s"},
    };
    for (const auto& [span, full, compact] : cases) {
        EXPECT_EQ(formatDuration(span), QString::fromUtf8(full));
        EXPECT_EQ(formatDurationCompact(span), QString::fromUtf8(compact));
    }
}

TEST(VideoFormatUtils, BitRatesUseDecimalUnits)
{
    // Here too the unit comes first: 999999 is below a million, so it is divided by 1000 and
    // rounds to 1000 kbps.
    const std::vector<std::pair<qint64, const char*>> cases{
        {999, "999 bps"}, {1000, "1 kbps"}, {128000, "128 kbps"}, {999999, "1000 kbps"},
        {1000000, "1.0 Mbps"}, {2500000, "2.5 Mbps"},
    };
    for (const auto& [rate, text] : cases) {
        EXPECT_EQ(formatBitrate(rate), QString::fromUtf8(text)) << rate;
    }
}

TEST(VideoFormatUtils, SecondsAreReadInWholeMilliseconds)
{
    // Reading cuts the 999 microseconds below the millisecond, while writing rounds to the nearest
    // one: 1234.4 ms gives 1234 and 1234.6 ms gives 1235.
    EXPECT_DOUBLE_EQ(spanSeconds(microseconds(25500999)), 25.5);
    EXPECT_EQ(secondsToSpan(1.2344), Micros(milliseconds(1234)));
    EXPECT_EQ(secondsToSpan(1.2346), Micros(milliseconds(1235)));
}

}  // namespace
}  // namespace tolvane::video_tools
