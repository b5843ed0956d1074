/*
 * Converts a colour from RGB to hue, saturation and lightness, swaps the lightness and converts
 * back.
 */
#include "core/theme/hsl.h"

#include <algorithm>
#include <cmath>

namespace tolvane {

namespace {

double hueOf(double r, double g, double b, double max, double delta)
{
    // A grey has no hue, and returning here keeps the divisions below from dividing by zero.
    if (delta == 0) {
        return 0;
    }
    double hue = 0;
    if (max == r) {
        hue = 60 * std::fmod((g - b) / delta, 6);
    } else if (max == g) {
        hue = 60 * ((b - r) / delta + 2);
    } else {
        hue = 60 * ((r - g) / delta + 4);
    }
    // When red is largest and blue exceeds green the angle is negative, so a full turn is added:
    // -30 becomes 330.
    return std::isnan(hue) ? 0 : (hue < 0 ? hue + 360 : hue);
}

int channel(double value)
{
    return std::clamp(int(std::lround(value * 255)), 0, 255);
}

}  // namespace

QColor hslWithLightness(const QColor& color, double lightness)
{
    const double r = color.red() / 255.0;
    const double g = color.green() / 255.0;
    const double b = color.blue() / 255.0;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    const double delta = max - min;
    const double hue = hueOf(r, g, b, max, delta);
    const double oldLightness = (max + min) / 2;
    const double saturation =
        oldLightness == 1.0 ? 0.0 : std::clamp(delta / (1 - std::abs(2 * oldLightness - 1)), 0.0, 1.0);

    // Pure blue at lightness 0.7 has hue 240 and saturation 1, giving chroma 0.6, secondary 0 and
    // match 0.4, and so the channels 102, 102, 255.
    const double chroma = (1 - std::abs(2 * lightness - 1)) * saturation;
    const double secondary = chroma * (1 - std::abs(std::fmod(hue / 60, 2) - 1));
    const double match = lightness - chroma / 2;
    double red = 0, green = 0, blue = 0;
    // Each 60-degree sector names the largest and middle channels; the one left at 0 is the
    // smallest, and `match` then raises all three equally.
    if (hue < 60) {
        red = chroma, green = secondary;
    } else if (hue < 120) {
        red = secondary, green = chroma;
    } else if (hue < 180) {
        green = chroma, blue = secondary;
    } else if (hue < 240) {
        green = secondary, blue = chroma;
    } else if (hue < 300) {
        red = secondary, blue = chroma;
    } else {
        red = chroma, blue = secondary;
    }
    return QColor(channel(red + match), channel(green + match), channel(blue + match),
                  color.alpha());
}

}  // namespace tolvane
