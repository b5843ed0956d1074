/*
 * Converts panel values to the packed colour, whole numbers and texts the watermark pages use; the
 * functions are pure and keep no state.
 */
#include "features/image_tools/presentation/pages/watermark_common/watermark_values.h"

#include "core/labels/format_utils.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tolvane {

quint32 packWatermarkColor(QColor color, double opacity)
{
    const auto channel = [](double fraction) { return quint32(std::clamp(std::lround(fraction * 255), 0L, 255L)); };
    // Opacity 0.5 gives 127.5, rounded to 128 (0x80), so pure red packs to 0x80ff0000.
    const quint32 alpha = quint32(std::lround(opacity * 255)) & 0xff;
    return alpha << 24 | channel(color.redF()) << 16 | channel(color.greenF()) << 8 | channel(color.blueF());
}

int watermarkFontSize(double fontSize)
{
    return int(std::trunc(fontSize));
}

int parseMarginText(const QString& text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok) {
        return kDefaultWatermarkMargin;
    }
    // Parsing in 64 bits first lets 3000000000 saturate at 2147483647 instead of falling back to
    // the default.
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

QString percentText(double value)
{
    return formatPercent(value);
}

}  // namespace tolvane
