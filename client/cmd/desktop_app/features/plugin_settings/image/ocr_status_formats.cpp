/*
 * Stateless helpers that turn raw counts, seconds and shares into short text, colour bands or a
 * bar fill, each depending on its arguments alone.
 */
#include "features/plugin_settings/image/ocr_status_formats.h"

#include "core/labels/format_utils.h"

#include <algorithm>

namespace tolvane {

QString compactNumber(std::int64_t value)
{
    // Negative values also end here and are printed unchanged.
    if (value < 1000) {
        return QString::number(value);
    }
    if (value < 1000000) {
        return QString::number(double(value) / 1000.0, 'f', 1) + QLatin1Char('K');
    }
    return QString::number(double(value) / 1000000.0, 'f', 1) + QLatin1Char('M');
}

QString uptimeText(std::int64_t seconds)
{
    if (seconds < 60) {
        return QString::number(seconds) + QLatin1Char('s');
    }
    if (seconds < 3600) {
        return QString::number(seconds / 60) + QLatin1Char('m');
    }
    // 90000 seconds give 1 day with 3600 left over, hence "1d 1h"; minutes are dropped from a day
    // on.
    if (seconds >= 86400) {
        return QStringLiteral("%1d %2h").arg(seconds / 86400).arg((seconds % 86400) / 3600);
    }
    return QStringLiteral("%1h %2m").arg(seconds / 3600).arg((seconds % 3600) / 60);
}

QString successRateText(std::int64_t successes, std::int64_t failures)
{
    const std::int64_t total = successes + failures;
    // Avoids dividing zero by zero.
    if (total == 0) {
        return QStringLiteral("0%");
    }
    // Passes a share, not a percentage: 3 of 4 is 0.75.
    return formatPercent(double(successes) / double(total), 1);
}

StatusBand ratingBand(int rating)
{
    if (rating >= 8) {
        return StatusBand::success;
    }
    return rating >= 5 ? StatusBand::warning : StatusBand::neutral;
}

StatusBand memoryBand(double utilisation)
{
    // Exactly 0.8 still counts as success.
    return utilisation > 0.8 ? StatusBand::error : StatusBand::success;
}

double barFill(double current, double maximum)
{
    if (maximum <= 0) {
        return 0;
    }
    // A current value above the maximum, such as 6 of 4, stays at 1.
    return std::clamp(current / maximum, 0.0, 1.0);
}

} // namespace tolvane
