/*
 * Works out resize targets and file-size limits from what a user picks or types. Each way of
 * choosing a size ends in the same rounding and clamping, so a side is a usable positive integer
 * even for odd input. The percentage returned with a typed side describes that side alone. The
 * file-size part parses two optional KiB texts into bytes and checks them against each other.
 */
#include "features/image_tools/local_tools/transform/image_resize_parameters.h"

#include "core/i18n/tr.h"
#include "core/utils/app_errors.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tolvane {

// Infinity gives the largest side; negative infinity and NaN give 1, since NaN > 0 is false.
int ImageResizeParameters::clampDimension(double value)
{
    if (!std::isfinite(value)) {
        return value > 0 ? kMaxDimension : 1;
    }
    const double rounded = std::round(value);  // halves away from zero
    // Clamped while still a double, because converting a value outside int's range is undefined.
    return int(std::clamp(rounded, 1.0, double(kMaxDimension)));
}

// Held to the same 10..200 as a chosen percentage, so it can differ from the true scale: 100 of
// 4000 is 2.5 % but gives 10. Without a source size it is 100.
double ImageResizeParameters::percentOf(double value, double sourceValue)
{
    if (sourceValue < 1) {
        return 100.0;
    }
    return std::clamp(value / sourceValue * 100.0, 10.0, 200.0);
}

// Ids match exactly, case included. The source size is not known here, so the percentage is a
// plain 100.
ImageResizeDimensions ImageResizeParameters::fromPreset(const QString& id)
{
    struct Preset {
        const char* id;
        int width;
        int height;
    };
    static constexpr Preset presets[] = {{"hd", 1280, 720},     {"fhd", 1920, 1080},   {"2k", 2560, 1440},
                                         {"4k", 3840, 2160},    {"square", 1080, 1080}, {"avatar", 400, 400}};
    for (const Preset& preset : presets) {
        if (id == QLatin1String(preset.id)) {
            return {clampDimension(preset.width), clampDimension(preset.height), 100.0};
        }
    }
    throw ArgumentError(tr(QStringLiteral("image_tools.result.unknown_size_preset"), QStringLiteral("未知尺寸预设")));
}

ImageResizeDimensions ImageResizeParameters::fromPercent(int sourceWidth, int sourceHeight, double percent)
{
    // The held percentage is both used and returned: 5 % of 1920 × 1080 becomes 10 % and 192 ×
    // 108.
    const double p = std::clamp(percent, 10.0, 200.0);
    return {clampDimension(std::round(sourceWidth * p / 100.0)), clampDimension(std::round(sourceHeight * p / 100.0)), p};
}

// The other side follows the clamped width, not the typed one. From 1920 × 1080, a locked width of
// 1000 gives 562.5, rounded to 563. Unlocked, or with no source width, the current height stays,
// and the percentage follows the width either way.
ImageResizeDimensions ImageResizeParameters::fromWidth(double typedWidth, int currentHeight, bool lockAspectRatio,
                                                       int sourceWidth, int sourceHeight)
{
    const int width = clampDimension(typedWidth);
    // Multiplying as doubles avoids int overflow with large sides.
    const int height = lockAspectRatio && sourceWidth > 0
        ? clampDimension(double(sourceHeight) * width / sourceWidth)
        : clampDimension(currentHeight);
    return {width, height, percentOf(width, sourceWidth)};
}

// Mirror of fromWidth: the height leads, and the percentage is measured on it.
ImageResizeDimensions ImageResizeParameters::fromHeight(double typedHeight, int currentWidth, bool lockAspectRatio,
                                                        int sourceWidth, int sourceHeight)
{
    const int height = clampDimension(typedHeight);
    const int width = lockAspectRatio && sourceHeight > 0
        ? clampDimension(double(sourceWidth) * height / sourceHeight)
        : clampDimension(currentWidth);
    return {width, height, percentOf(height, sourceHeight)};
}

ImageResizeFileSizeRange ImageResizeFileSizeRange::fromKiB(const QString& minimumText, const QString& maximumText)
{
    // Blank text means no bound. Otherwise the text must be a whole number of at least 1: "10"
    // gives 10240, while "0" and "1.5" throw the given message.
    const auto parse = [](const QString& text, const QString& message) -> std::optional<qint64> {
        const QString trimmed = text.trimmed();
        if (trimmed.isEmpty()) {
            return std::nullopt;
        }
        bool ok = false;
        const qint64 value = trimmed.toLongLong(&ok, 10);
        // Beyond this the byte count would overflow.
        if (!ok || value < 1 || value > (std::numeric_limits<qint64>::max() / 1024)) {
            throw FormatError(message);
        }
        return value * 1024;
    };
    ImageResizeFileSizeRange range;
    // The minimum is parsed first, so when both fields are bad its message is the one thrown.
    range.minimumBytes = parse(minimumText,
                               tr(QStringLiteral("image_tools.result.minimum_size_not_integer"),
                                  QStringLiteral("最小体积必须是大于 0 的整数")));
    range.maximumBytes = parse(maximumText,
                               tr(QStringLiteral("image_tools.result.maximum_size_not_integer"),
                                  QStringLiteral("最大体积必须是大于 0 的整数")));
    if (!range.minimumBytes && !range.maximumBytes) {
        throw FormatError(
            tr(QStringLiteral("image_tools.result.size_bound_required"), QStringLiteral("请至少填写一个文件体积边界")));
    }
    // Equal bounds are allowed and ask for one exact size.
    if (range.minimumBytes && range.maximumBytes && *range.minimumBytes > *range.maximumBytes) {
        throw FormatError(tr(QStringLiteral("image_tools.result.minimum_size_above_maximum"),
                             QStringLiteral("最小体积不能大于最大体积")));
    }
    return range;
}

}  // namespace tolvane
