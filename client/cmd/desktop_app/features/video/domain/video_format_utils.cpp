/*
 * Turns sizes, spans and bit rates into display text and converts between spans and seconds. Both
 * duration texts split the span through partsOf, which rests on wholeSeconds, so they agree on the
 * dropped fraction.
 */
#include "features/video/domain/video_format_utils.h"

#include "core/labels/format_utils.h"

#include <cmath>

namespace tolvane::video_tools {

namespace {

struct Parts {
    qint64 hours;
    qint64 minutes;
    qint64 seconds;
};

Parts partsOf(Micros span)
{
    const qint64 totalSeconds = wholeSeconds(span);
    const qint64 totalMinutes = totalSeconds / 60;
    const qint64 hours = totalMinutes / 60;
    // Each part is what remains after the larger unit: 3725 s is 62 minutes, so 1 hour, 2 minutes
    // and 5 seconds.
    return {hours, totalMinutes - 60 * hours, totalSeconds - 60 * totalMinutes};
}

QString pad(qint64 value)
{
    // Two is a minimum width, so 5 becomes "05" while 100 hours stay "100".
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

}  // namespace

qint64 wholeSeconds(Micros span)
{
    return std::chrono::duration_cast<std::chrono::seconds>(span).count();
}

QString formatFileSize(qint64 bytes)
{
    return formatBytes(bytes);
}

QString formatDuration(Micros span)
{
    const Parts p = partsOf(span);
    if (p.hours > 0) {
        return pad(p.hours) + u':' + pad(p.minutes) + u':' + pad(p.seconds);
    }
    return pad(p.minutes) + u':' + pad(p.seconds);
}

QString formatDurationCompact(Micros span)
{
    const Parts p = partsOf(span);
    if (p.hours > 0) {
        return QStringLiteral("%1h %2m %3s").arg(p.hours).arg(p.minutes).arg(p.seconds);
    }
    return QStringLiteral("%1m %2s").arg(p.minutes).arg(p.seconds);
}

QString formatBitrate(qint64 bitsPerSecond)
{
    // The unit is picked from the raw value before any rounding, so 999999 is still told in kbps.
    if (bitsPerSecond < 1000) {
        return QString::number(bitsPerSecond) + QStringLiteral(" bps");
    }
    if (bitsPerSecond < 1000000) {
        return formatRatio(bitsPerSecond, 1000, 0) + QStringLiteral(" kbps");
    }
    return formatRatio(bitsPerSecond, 1000000, 1) + QStringLiteral(" Mbps");
}

double spanSeconds(Micros span)
{
    // The cast to milliseconds truncates: 1234567 µs reads as 1.234.
    return static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(span).count()) / 1000.0;
}

Micros secondsToSpan(double seconds)
{
    // Rounds where spanSeconds truncates: 0.0016 s becomes 2 ms.
    return std::chrono::milliseconds(std::llround(seconds * 1000.0));
}

}  // namespace tolvane::video_tools
