/*
 * Computes crop rectangles from a preset's name and checks single values typed by hand. The preset
 * path derives one side from the other, fits both to the frame, makes them even and then centres
 * the result, in that order, because the offsets depend on the final size.
 */
#include "features/video/domain/video_crop_parameters.h"

#include <algorithm>
#include <cmath>

namespace tolvane::video_tools {

namespace {

int scaled(int side, int numerator, int denominator)
{
    return static_cast<int>(std::lround(static_cast<double>(side * numerator) / denominator));
}

}  // namespace

// The frame's height comes before its width here, the reverse of acceptsCropValue; both are ints,
// so a swap compiles.
CropRect videoCropParametersForRatio(const CropRect& current, int frameHeight, int frameWidth, const QString& ratio)
{
    if (ratio == u"custom") {
        return current;
    }
    const int w = frameWidth;
    const int h = frameHeight;
    int width = w;
    int height = h;
    if (ratio == u"16:9") {
        height = scaled(w, 9, 16);
    } else if (ratio == u"4:3") {
        width = scaled(h, 4, 3);
    } else if (ratio == u"1:1") {
        width = h;
    } else if (ratio == u"9:16") {
        width = scaled(h, 9, 16);
    } else if (ratio == u"21:9") {
        height = scaled(w, 9, 21);
    }
    // The max keeps the clamp's bounds in order for a frame under 2 pixels.
    width = std::clamp(width, 2, std::max(2, w));
    height = std::clamp(height, 2, std::max(2, h));
    // Rounds down to even: 1079 becomes 1078, and the minimum of 2 stays 2.
    width = width / 2 * 2;
    height = height / 2 * 2;
    const int x = static_cast<int>(std::lround((w - width) / 2.0));
    const int y = static_cast<int>(std::lround((h - height) / 2.0));
    return {x, y, width, height};
}

// Only the edited field's axis is checked, against the other value in `current`: with x at 656 in
// a 1920 frame, widths 1 to 1264 pass.
bool acceptsCropValue(const CropRect& current, int frameWidth, int frameHeight, CropField field, int value)
{
    switch (field) {
    case CropField::width:
        return value > 0 && value <= frameWidth && current.x + value <= frameWidth;
    case CropField::height:
        return value > 0 && value <= frameHeight && current.y + value <= frameHeight;
    case CropField::x:
        return value >= 0 && value + current.width <= frameWidth;
    case CropField::y:
        return value >= 0 && value + current.height <= frameHeight;
    }
    return false;
}

}  // namespace tolvane::video_tools
