#include "core/log/rotating_file_log_output.h"
#include "core/log/safe_logback_printer.h"

#include <gtest/gtest.h>

#include "qt_printers.h"

#include <stdexcept>

using namespace tolvane;

namespace {

const QDateTime kTime(QDate(2025, 3, 7), QTime(9, 5, 2, 41));

LogEvent event(LogLevel level, const QString& message, LogDetails details = {})
{
    return LogEvent{level, message, std::move(details), kTime};
}

QStringList plain(const QStringList& lines)
{
    QStringList result;
    for (const auto& line : lines) {
        result.append(stripAnsi(line));
    }
    return result;
}

TEST(SafeLogbackPrinter, LaysOutTheHeaderPerLevelAndTag)
{
    struct Case {
        std::optional<QString> tag;
        LogLevel level;
        QString expected;
    };
    const Case cases[] = {
        {std::nullopt, LogLevel::info, "2025-03-07 09:05:02.041  INFO   - hello"},
        {"gRPC", LogLevel::info, "2025-03-07 09:05:02.041  INFO   [gRPC] - hello"},
        {std::nullopt, LogLevel::error, "2025-03-07 09:05:02.041  ERROR  - hello"},
        {"", LogLevel::warning, "2025-03-07 09:05:02.041  WARN   [] - hello"},
        {"T", LogLevel::trace, "2025-03-07 09:05:02.041  TRACE  [T] - hello"},
        {"T", LogLevel::debug, "2025-03-07 09:05:02.041  DEBUG  [T] - hello"},
        {"T", LogLevel::fatal, "2025-03-07 09:05:02.041  FATAL  [T] - hello"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(plain(SafeLogbackPrinter(c.tag).log(event(c.level, "hello"))), QStringList{c.expected});
    }
}

TEST(SafeLogbackPrinter, ColoursThePiecesWithThePalette)
{
    const QStringList lines = SafeLogbackPrinter(QStringLiteral("UI"))
        .log(event(LogLevel::error, "x", {.error = std::runtime_error("secret text"), .stackTrace = "frames"}));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "\x1b[38;5;246m2025-03-07 09:05:02.041  \x1b[0m"
                        "\x1b[38;5;196mERROR \x1b[0m"
                        "\x1b[38;5;246m [UI] - \x1b[0mx");
    // Only the type of the error and the presence of a trace are printed.
    EXPECT_EQ(lines[1], "\x1b[38;5;196merror_type=std.runtime_error\x1b[0m");
    EXPECT_EQ(lines[2], "\x1b[38;5;244mstack_trace=available\x1b[0m");

    EXPECT_EQ(colored(253, "INFO "), "\x1b[38;5;253mINFO \x1b[0m");
    EXPECT_EQ(colored(198, "WARN "), "\x1b[38;5;198mWARN \x1b[0m");
}

TEST(SafeLogbackPrinter, SanitisesTheMessageAndKeepsItsLineBreaks)
{
    const QStringList lines = plain(SafeLogbackPrinter().log(
        event(LogLevel::info, "first password=x\nsecond line")));
    EXPECT_EQ(lines, QStringList{"2025-03-07 09:05:02.041  INFO   - first password=<redacted>\nsecond line"});
    EXPECT_EQ(plain(SafeLogbackPrinter().log(event(LogLevel::info, QString()))),
              QStringList{"2025-03-07 09:05:02.041  INFO   - "});
}

TEST(LogTimestamp, PadsEveryFieldButTheYear)
{
    EXPECT_EQ(formatLogTimestamp(QDateTime(QDate(987, 1, 2), QTime(3, 4, 5, 6))), "987-01-02 03:04:05.006");
    EXPECT_EQ(formatLogTimestamp(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59, 999))),
              "2026-12-31 23:59:59.999");
}

}  // namespace
