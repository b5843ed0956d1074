/*
 * Words a duration in one of three units, choosing the unit from the raw milliseconds before any
 * rounding.
 */
#include "features/knowledge/domain/processing_duration_text.h"

#include "core/i18n/tr.h"

#include "core/labels/format_utils.h"

namespace tolvane {

namespace {

constexpr qint64 kSecondMs = 1'000;
constexpr qint64 kMinuteMs = 60'000;

} // namespace

QString formatProcessingDuration(qint64 durationMs)
{
    // A negative duration lands here too and is printed with its sign.
    if (durationMs < kSecondMs)
        return tr(QStringLiteral("kb.duration.milliseconds"), QStringLiteral("{value} 毫秒"), {{QStringLiteral("value"), QString::number(durationMs)}});
    if (durationMs < kMinuteMs)
        return tr(QStringLiteral("kb.duration.seconds"), QStringLiteral("{value} 秒"),
            {{QStringLiteral("value"), formatRatio(durationMs, kSecondMs, 1)}});
    // Minutes are the largest unit, so two hours (7,200,000 ms) read as 120.0.
    return tr(QStringLiteral("kb.duration.minutes"), QStringLiteral("{value} 分钟"),
        {{QStringLiteral("value"), formatRatio(durationMs, kMinuteMs, 1)}});
}

} // namespace tolvane
