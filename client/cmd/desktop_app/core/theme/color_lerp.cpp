/*
 * Blends colours on 8-bit channels and adjusts opacity.
 */
#include "core/theme/color_lerp.h"

#include <algorithm>
#include <cmath>

namespace tolvane {

namespace {

int lerpChannel(int a, int b, double t)
{
    // From 10 to 21 at 0.5 is 15.5, rounded to 16. The clamp catches a `t` outside 0…1: from 200
    // to 250 at 2 is 300, held at 255.
    return std::clamp(int(std::lround(a + (b - a) * t)), 0, 255);
}

}  // namespace

QColor lerpColor(const QColor& a, const QColor& b, double t)
{
    const QRgb x = a.rgba();
    const QRgb y = b.rgba();
    return QColor(lerpChannel(qRed(x), qRed(y), t), lerpChannel(qGreen(x), qGreen(y), t),
                  lerpChannel(qBlue(x), qBlue(y), t), lerpChannel(qAlpha(x), qAlpha(y), t));
}

double lerpDouble(double a, double b, double t)
{
    return a + (b - a) * t;
}

QColor withAlpha(QColor color, double alpha)
{
    color.setAlpha(std::clamp(int(std::lround(alpha * 255.0)), 0, 255));
    return color;
}

QColor scaledAlpha(QColor color, double factor)
{
    color.setAlphaF(std::clamp(color.alphaF() * factor, 0.0, 1.0));
    return color;
}

}  // namespace tolvane
