#include "features/knowledge/domain/processing_duration_text.h"

#include "core/labels/format_utils.h"

namespace tolvane {

namespace {

constexpr qint64 kSecondMs = 1'000;
constexpr qint64 kMinuteMs = 60'000;

} // namespace

QString formatProcessingDuration(qint64 durationMs)
{
    if (durationMs < kSecondMs)
        return QString::number(durationMs) + QStringLiteral(" 毫秒");
    if (durationMs < kMinuteMs)
        return formatRatio(durationMs, kSecondMs, 1) + QStringLiteral(" 秒");
    return formatRatio(durationMs, kMinuteMs, 1) + QStringLiteral(" 分钟");
}

} // namespace tolvane
