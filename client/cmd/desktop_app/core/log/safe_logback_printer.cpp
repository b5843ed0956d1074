/*
 * Turns a log event into coloured console lines: one with time, level, tag and sanitised message,
 * then one each for an error and a stack trace if present. Colour codes are put around the pieces
 * here, and the file output strips them again.
 */
#include "core/log/safe_logback_printer.h"

#include "core/log/log_sanitizer.h"

namespace tolvane {

namespace {

struct LevelStyle {
    const char* name;  // five characters
    int color;
};

constexpr int kDimGrey = greyColor(0.5);     // 244
constexpr int kHeaderGrey = greyColor(0.6);  // 246
constexpr int kInfoGrey = greyColor(0.92);   // 253
// Stops the build if greyColor starts to give other palette indexes.
static_assert(kDimGrey == 244 && kHeaderGrey == 246 && kInfoGrey == 253);

LevelStyle levelStyle(LogLevel level)
{
    switch (level) {
    case LogLevel::trace: return {"TRACE", kDimGrey};
    case LogLevel::debug: return {"DEBUG", kDimGrey};
    case LogLevel::info: return {"INFO ", kInfoGrey};
    case LogLevel::warning: return {"WARN ", 198};
    case LogLevel::error: return {"ERROR", 196};
    case LogLevel::fatal: return {"FATAL", 199};
    }
    return {"??? ", kDimGrey};
}

QString pad(int value, int width)
{
    // Fills with leading zeros: 7 at width 3 becomes "007". A longer number is not cut.
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

}  // namespace

QString colored(int paletteIndex, const QString& text)
{
    // Selects a foreground colour of the 256-colour palette and resets it after the text, so
    // colour does not run into the next piece.
    return QStringLiteral("\x1b[38;5;%1m").arg(paletteIndex) + text + QStringLiteral("\x1b[0m");
}

QString formatLogTimestamp(const QDateTime& time)
{
    const QDate date = time.date();
    const QTime clock = time.time();
    // Gives, for example, "2024-03-05 07:08:09.042"; the fixed widths keep columns aligned.
    return QString::number(date.year()) + QLatin1Char('-') + pad(date.month(), 2) +
           QLatin1Char('-') + pad(date.day(), 2) + QLatin1Char(' ') + pad(clock.hour(), 2) +
           QLatin1Char(':') + pad(clock.minute(), 2) + QLatin1Char(':') + pad(clock.second(), 2) +
           QLatin1Char('.') + pad(clock.msec(), 3);
}

SafeLogbackPrinter::SafeLogbackPrinter(std::optional<QString> tag) : tag_(std::move(tag)) {}

QStringList SafeLogbackPrinter::log(const LogEvent& event) const
{
    const LevelStyle style = levelStyle(event.level);
    const QString tagPart = tag_ ? QStringLiteral(" [") + *tag_ + QLatin1Char(']') : QString();

    QStringList lines;
    // An error tagged "sync" reads, without its colours, as the time, then "ERROR  [sync] - " and
    // the message. The sanitiser keeps line feeds, so this one entry can span several rows.
    lines.append(colored(kHeaderGrey, formatLogTimestamp(event.time) + QStringLiteral("  ")) +
                 colored(style.color, QString::fromLatin1(style.name) + QLatin1Char(' ')) +
                 colored(kHeaderGrey, tagPart + QStringLiteral(" - ")) +
                 sanitizeLogText(event.message));
    if (event.details.error) {
        lines.append(colored(style.color,
                             QStringLiteral("error_type=") + safeLogErrorType(*event.details.error)));
    }
    if (event.details.stackTrace) {
        // The trace itself is not printed, just the fact that the caller supplied one.
        lines.append(colored(kDimGrey, QStringLiteral("stack_trace=available")));
    }
    return lines;
}

}  // namespace tolvane
