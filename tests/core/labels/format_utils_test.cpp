#include "core/labels/format_utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

namespace tolvane {
namespace {

struct SizeCase {
    qint64 value;
    const char* bytes;
    const char* speed;
};

TEST(FormatUtilsTest, UnitsChangeAtTheirBoundaries)
{
    const SizeCase cases[] = {
        {-5, "-5 B", ""},
        {0, "0 B", ""},
        {1, "1 B", "1 B/s"},
        {512, "512 B", "512 B/s"},
        {1023, "1023 B", "1023 B/s"},
        {1024, "1.0 KB", "1.0 KB/s"},
        {1280, "1.3 KB", "1.3 KB/s"},      // 1.25 rounds half away from zero
        {1048575, "1024.0 KB", "1024.0 KB/s"},
        {1048576, "1.0 MB", "1.0 MB/s"},
        {1073741823, "1024.0 MB", "1024.0 MB/s"},
        {1073741824, "1.00 GB", "1.00 GB/s"},
        {5368709120LL * 3, "15.00 GB", "15.00 GB/s"},
        {1084479242, "1.01 GB", "1.01 GB/s"},  // 1.01000000..., not 1.00
    };
    for (const SizeCase& c : cases) {
        EXPECT_EQ(formatBytes(c.value), QLatin1String(c.bytes)) << c.value;
        EXPECT_EQ(formatSpeed(c.value), QLatin1String(c.speed)) << c.value;
    }
}

TEST(FormatUtilsTest, FileSizeStepsUpOnlyAtAWholeUnit)
{
    // The last column: the file change views' sizes, which stay in megabytes above a gigabyte.
    const struct {
        qint64 value;
        const char* text;
        const char* upToMegabytes;
    } cases[] = {
        {1023, "1023 B", "1023 B"},
        {1280, "1.3 KB", "1.3 KB"},
        {1048575, "1024.0 KB", "1024.0 KB"},
        {1048576, "1.0 MB", "1.0 MB"},
        {1073741823, "1024.0 MB", "1024.0 MB"},
        {1073741824, "1.0 GB", "1024.0 MB"},
        {3221225472LL, "3.0 GB", "3072.0 MB"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatFileSize(c.value), QLatin1String(c.text)) << c.value;
        EXPECT_EQ(formatFileSize(c.value, FileSizeTopUnit::megabyte), QLatin1String(c.upToMegabytes)) << c.value;
    }
}

TEST(FormatUtilsTest, FixedDecimalsRoundHalfAwayFromZeroOnTheDecimalText)
{
    EXPECT_EQ(formatFixed(1.25, 1), QStringLiteral("1.3"));
    EXPECT_EQ(formatFixed(-1.25, 1), QStringLiteral("-1.3"));
    EXPECT_EQ(formatFixed(2.345, 2), QStringLiteral("2.35"));   // binary value is 2.34499...
    EXPECT_EQ(formatFixed(0.005, 2), QStringLiteral("0.01"));
    EXPECT_EQ(formatFixed(0.004, 2), QStringLiteral("0.00"));
    EXPECT_EQ(formatFixed(-0.004, 2), QStringLiteral("0.00"));
    EXPECT_EQ(formatFixed(9.995, 2), QStringLiteral("10.00"));
    EXPECT_EQ(formatFixed(0.0, 1), QStringLiteral("0.0"));
    EXPECT_EQ(formatFixed(1234.5, 0), QStringLiteral("1235"));
    EXPECT_EQ(formatFixed(1e-9, 3), QStringLiteral("0.000"));
    EXPECT_EQ(formatFixed(12.0, 2), QStringLiteral("12.00"));
    EXPECT_EQ(formatRatio(5, 2, 0), QStringLiteral("3"));
    EXPECT_EQ(formatRatio(-5, 2, 0), QStringLiteral("-3"));
}

TEST(FormatUtilsTest, PercentagesRoundHalfAwayFromZeroOnTheFractionsText)
{
    struct Case {
        double fraction;
        int decimals;
        const char* text;
    };
    const Case cases[] = {
        {0.6, 0, "60%"},     {0.999, 0, "100%"},  // a fraction just short of whole is not cut to 99%
        {0.285, 0, "29%"},   // 0.285 * 100 is 28.499999999999996 in binary
        {0.004, 0, "0%"},    {0.005, 0, "1%"},    {0.0, 0, "0%"},     {1.0, 0, "100%"},
        {-0.125, 1, "-12.5%"}, {-0.004, 0, "0%"}, {0.12345, 1, "12.3%"}, {2.5, 0, "250%"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatPercent(c.fraction, c.decimals), QString::fromLatin1(c.text)) << c.fraction;
    }
    EXPECT_EQ(formatPercent(std::nan("")), QString());
    EXPECT_EQ(formatPercent(INFINITY), QString());
}

TEST(FormatUtilsTest, ShortestTextReadsBackAsTheSameDouble)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {2.0, "2.0"},
        {-2.0, "-2.0"},
        {0.0, "0.0"},
        {1.5, "1.5"},
        {0.1, "0.1"},
        {123456789.0, "123456789.0"},
        {1e20, "100000000000000000000.0"},
        {1e21, "1e+21"},
        {-1.5e22, "-1.5e+22"},
        {1e-6, "0.000001"},
        {1e-7, "1e-7"},
        {1.5e-7, "1.5e-7"},
        {0.1 + 0.2, "0.30000000000000004"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatShortest(c.value), QLatin1String(c.text)) << c.text;
}

// Durations round the double's binary value: 9.995 is stored below itself, 1.125 exactly.
TEST(FormatUtilsTest, DurationsAreMillisecondsOrSecondsWithTheirDecimals)
{
    const struct {
        qint64 ms;
        const char* text;
    } cases[] = {
        {-5, "-5 ms"},
        {0, "0 ms"},
        {999, "999 ms"},
        {1000, "1.00 s"},
        {1125, "1.13 s"},
        {9995, "9.99 s"},
        {9999, "10.00 s"},
        {10000, "10.0 s"},
        {15550, "15.6 s"},
        {15250, "15.3 s"},
        {3600000, "3600.0 s"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatDurationMs(c.ms), QLatin1String(c.text)) << c.ms;
    EXPECT_EQ(formatFixedBinary(-1.125, 2), QStringLiteral("-1.13"));
    EXPECT_EQ(formatFixedBinary(0.0001, 2), QStringLiteral("0.00"));
}

TEST(FormatUtilsTest, BinaryUnitsKeepOneDecimalUpToGibibytes)
{
    const struct {
        qint64 bytes;
        const char* text;
    } cases[] = {
        {-3, "-3 B"},
        {1023, "1023 B"},
        {1024, "1.0 KiB"},
        {1536, "1.5 KiB"},
        {1048575, "1024.0 KiB"},
        {1048576, "1.0 MiB"},
        {1073741823, "1024.0 MiB"},
        {1073741824, "1.0 GiB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatIecBytes(c.bytes), QLatin1String(c.text)) << c.bytes;
}

TEST(FormatUtilsTest, MomentsReadToTheSecondInTheGivenZone)
{
    const QDateTime utc = QDateTime::fromMSecsSinceEpoch(1'798'557'464'801, QTimeZone::utc());
    EXPECT_EQ(formatLocalDateTime(utc, QTimeZone::utc()), QStringLiteral("2026-12-29 15:17:44"));
    EXPECT_EQ(formatLocalDateTime(utc, QTimeZone(3600 * 8)), QStringLiteral("2026-12-29 23:17:44"));
    EXPECT_EQ(formatLocalDateTime(QDateTime()), QString());
}

}  // namespace
}  // namespace tolvane
