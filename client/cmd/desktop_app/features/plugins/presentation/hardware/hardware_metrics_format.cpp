/*
 * Writes byte counts, durations and percentages as short text and sorts usage into colour levels.
 * The functions hold no state; some take percentages from 0 to 100, others fractions from 0 to 1,
 * so callers must match the scale.
 */
#include "features/plugins/presentation/hardware/hardware_metrics_format.h"

#include "core/labels/format_utils.h"

#include <algorithm>

namespace tolvane {

QString formatMetricBytes(std::int64_t bytes)
{
    constexpr double kKb = 1024.0;
    constexpr double kMb = 1048576.0;
    constexpr double kGb = 1073741824.0;
    if (bytes < 1024) {
        return QString::number(bytes) + QStringLiteral(" B");
    }
    if (bytes < 1048576) {
        return QString::number(bytes / kKb, 'f', 1) + QStringLiteral(" KB");
    }
    if (bytes < 1073741824) {
        return QString::number(bytes / kMb, 'f', 1) + QStringLiteral(" MB");
    }
    return QString::number(bytes / kGb, 'f', 1) + QStringLiteral(" GB");
}

QString formatUptime(std::int64_t seconds)
{
    if (seconds < 60) {
        return QString::number(seconds) + QStringLiteral("s");
    }
    // Hours drop the seconds: 3725 gives 1 h and 125 s left over, written "1h 2m".
    if (seconds >= 3600) {
        return QString::number(seconds / 3600) + QStringLiteral("h ") + QString::number((seconds % 3600) / 60) + QStringLiteral("m");
    }
    return QString::number(seconds / 60) + QStringLiteral("m ") + QString::number(seconds % 60) + QStringLiteral("s");
}

QString formatMetricPercent(double percent)
{
    // Divided because the shared formatter is given a fraction: 45 goes in as 0.45.
    return formatPercent(percent / 100, 1);
}

UsageLevel barLevel(double fraction)
{
    // The limits are exclusive, so exactly 0.8 is still a warning and exactly 0.6 a success.
    if (fraction > 0.8) {
        return UsageLevel::danger;
    }
    if (fraction > 0.6) {
        return UsageLevel::warning;
    }
    return UsageLevel::success;
}

UsageLevel headerLevel(double percent)
{
    return percent > 80 ? UsageLevel::danger : UsageLevel::success;
}

double clampedFraction(double fraction)
{
    return std::clamp(fraction, 0.0, 1.0);
}

} // namespace tolvane
