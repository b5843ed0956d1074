/*
 * Measures a colour as CAM16 hue, chroma and lightness. The constants of the viewing conditions
 * are worked out once; each colour then goes from XYZ to cone responses, is adapted to the white
 * point, compressed, and combined into opponent signals from which the three results follow. The
 * HCT solver runs the same steps backwards, so the formulas and constants here must stay in
 * agreement with it.
 */
#include "core/theme/color/cam16.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tolvane::color {

const Mat3 m16 = {{
    {0.401288, 0.650173, -0.051461},
    {-0.250268, 1.204414, 0.045854},
    {-0.002079, 0.048952, 0.953127},
}};

namespace {

double lerp(double a, double b, double t)
{
    return a + (b - a) * t;
}

ViewingConditions makeConditions(const Vec3& whitePoint, double adaptingLuminance,
                                 double backgroundLstar, double surround, bool discounting)
{
    const Vec3 rgbW = multiply(whitePoint, m16);
    // An average surround of 2.0 gives f = 1.0 and c = 0.69.
    const double f = 0.8 + surround / 10.0;
    const double c = f >= 0.9 ? lerp(0.59, 0.69, (f - 0.9) * 10.0)
                              : lerp(0.525, 0.59, (f - 0.8) * 10.0);
    // The degree of adaptation to the white point: under the standard conditions the adapting
    // luminance is about 11.73, which gives d of about 0.845.
    double d = discounting ? 1.0
                           : f * (1.0 - (1.0 / 3.6) * std::exp((-adaptingLuminance - 42.0) / 92.0));
    d = std::clamp(d, 0.0, 1.0);
    // Full adaptation (d = 1) scales the white's response to 100 in each cone channel; d = 0
    // leaves a factor of 1.
    const Vec3 rgbD = {d * (100.0 / rgbW[0]) + 1.0 - d, d * (100.0 / rgbW[1]) + 1.0 - d,
                       d * (100.0 / rgbW[2]) + 1.0 - d};
    const double k = 1.0 / (5.0 * adaptingLuminance + 1.0);
    const double k4 = k * k * k * k;
    const double k4F = 1.0 - k4;
    const double fl = k4 * adaptingLuminance + 0.1 * k4F * k4F * std::cbrt(5.0 * adaptingLuminance);
    const double n = yFromLstar(backgroundLstar) / whitePoint[1];
    const double z = 1.48 + std::sqrt(n);
    const double nbb = 0.725 / std::pow(n, 0.2);
    Vec3 rgbA{};
    for (int i = 0; i < 3; ++i) {
        const double factor = std::pow(fl * rgbD[i] * rgbW[i] / 100.0, 0.42);
        rgbA[i] = 400.0 * factor / (factor + 27.13);
    }
    // The white's achromatic response uses the same 2 : 1 : 0.05 weights as p2 in fromXyz(), so
    // white itself comes out at a lightness of 100.
    const double aw = (2.0 * rgbA[0] + rgbA[1] + 0.05 * rgbA[2]) * nbb;
    // Aggregate initialization goes by position: nbb also fills ncb, and f fills nc.
    return ViewingConditions{n, aw, nbb, nbb, c, f, fl, std::pow(fl, 0.25), z, rgbD};
}

}  // namespace

const ViewingConditions& ViewingConditions::standard()
{
    static const ViewingConditions conditions = makeConditions(
        whitePointD65, 200.0 / std::numbers::pi * yFromLstar(50.0) / 100.0, 50.0, 2.0, false);
    return conditions;
}

double chromaticAdaptation(double component)
{
    // The power is taken of the magnitude and the sign put back afterwards, since a negative base
    // with a fractional exponent gives NaN. The result stays within ±400.
    const double af = std::pow(std::abs(component), 0.42);
    return signum(component) * 400.0 * af / (af + 27.13);
}

double inverseChromaticAdaptation(double adapted)
{
    const double adaptedAbs = std::abs(adapted);
    // Magnitudes above 400 make the quotient negative; it is raised to 0 so that the power below
    // stays defined.
    const double base = std::max(0.0, 27.13 * adaptedAbs / (400.0 - adaptedAbs));
    return signum(adapted) * std::pow(base, 1.0 / 0.42);
}

Cam16 Cam16::fromArgb(Argb argb)
{
    return fromXyz(xyzFromArgb(argb), ViewingConditions::standard());
}

Cam16 Cam16::fromXyz(const Vec3& xyz, const ViewingConditions& vc)
{
    const Vec3 cone = multiply(xyz, m16);
    Vec3 adapted{};
    for (int i = 0; i < 3; ++i) {
        const double discounted = vc.rgbD[i] * cone[i];
        adapted[i] = chromaticAdaptation(vc.fl * discounted / 100.0);
    }
    const double a = (11.0 * adapted[0] - 12.0 * adapted[1] + adapted[2]) / 11.0;
    const double b = (adapted[0] + adapted[1] - 2.0 * adapted[2]) / 9.0;
    const double u = (20.0 * adapted[0] + 20.0 * adapted[1] + 21.0 * adapted[2]) / 20.0;
    const double p2 = (40.0 * adapted[0] + 20.0 * adapted[1] + adapted[2]) / 20.0;

    const double hue = sanitizeDegrees(std::atan2(b, a) * 180.0 / std::numbers::pi);
    const double ac = p2 * vc.nbb;
    const double j = 100.0 * std::pow(ac / vc.aw, vc.c * vc.z);
    const double huePrime = hue < 20.14 ? hue + 360.0 : hue;
    const double eHue = 0.25 * (std::cos(huePrime * std::numbers::pi / 180.0 + 2.0) + 3.8);
    const double p1 = 50000.0 / 13.0 * eHue * vc.nc * vc.ncb;
    // The added 0.305 keeps the divisor from being zero for black, which ends with chroma and
    // lightness 0.
    const double t = p1 * std::hypot(a, b) / (u + 0.305);
    const double alpha = std::pow(1.64 - std::pow(0.29, vc.n), 0.73) * std::pow(t, 0.9);
    return Cam16{hue, alpha * std::sqrt(j / 100.0), j};
}

}  // namespace tolvane::color
