/*
 * Derives the size statistics, the selection and the lightness of the background from plain
 * values, without keeping any state. `stitchSizeStats` counts every image it is given, so a caller
 * that wants the selection filters with `selectedStitchImages` first.
 */
#include "features/image_tools/presentation/pages/image_stitch/stitch_state.h"

#include "features/image_tools/services/stitch/stitch_geometry.h"

#include <algorithm>
#include <cmath>

namespace tolvane {

namespace {

// The list must not be empty, which `stitchSizeStats` ensures. It is a copy, so sorting leaves the
// caller's order alone.
StitchAxisStats statsOf(QList<int> values)
{
    std::sort(values.begin(), values.end());
    const int mean = stitchTargetOf(QStringLiteral("avg"), values).value_or(0);
    return {values.first(), values.last(), values[values.size() / 2], mean};
}

double linear(double channel)
{
    return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

}  // namespace

std::optional<int> StitchAxisStats::targetFor(const QString& mode) const
{
    if (mode == QLatin1String("min")) {
        return min;
    }
    if (mode == QLatin1String("max")) {
        return max;
    }
    if (mode == QLatin1String("avg")) {
        return mean;
    }
    return std::nullopt;
}

std::optional<StitchSizeStats> stitchSizeStats(const QList<StitchImageItem>& images)
{
    if (images.isEmpty()) {
        return std::nullopt;
    }
    QList<int> widths, heights;
    for (const StitchImageItem& item : images) {
        widths.append(item.width);
        heights.append(item.height);
    }
    return StitchSizeStats{statsOf(widths), statsOf(heights)};
}

QList<StitchImageItem> selectedStitchImages(const QList<StitchImageItem>& images)
{
    QList<StitchImageItem> selected;
    for (const StitchImageItem& item : images) {
        if (item.isSelected) {
            selected.append(item);
        }
    }
    return selected;
}

bool isLightBackground(const std::optional<QColor>& background)
{
    if (!background) {
        return false;
    }
    const double luminance = 0.2126 * linear(background->redF()) + 0.7152 * linear(background->greenF())
        + 0.0722 * linear(background->blueF());
    // A grey of 0.5 in each channel reaches only about 0.21 and is not light; pure green, at
    // 0.7152, is. Alpha is ignored.
    return luminance > 0.5;
}

}  // namespace tolvane
