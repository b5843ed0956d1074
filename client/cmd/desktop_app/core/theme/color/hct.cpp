/*
 * Finds the sRGB colour for a hue, chroma and tone. Near-greys and the ends of the tone scale are
 * answered directly from L*; otherwise Newton's method looks for an exact match, and if the gamut
 * has none, a bisection along the plane of constant luminance finds the strongest colour of that
 * hue. An Hct is then measured again from the 8-bit result, so its stored values describe the real
 * colour and may differ from those asked for.
 */
#include "core/theme/color/hct.h"

#include "core/theme/color/cam16.h"

#include <cmath>
#include <numbers>
#include <optional>

namespace tolvane::color {

namespace {

constexpr double pi = std::numbers::pi;
// Must equal the Y row of xyzFromLinrgb, so that luminance here agrees with the L* conversions.
constexpr Vec3 yFromLinrgb = {0.2126, 0.7152, 0.0722};

// Linear RGB → scaled, discounted cone responses under the standard viewing conditions, and
// back. Derived from the CAM16 definitions rather than tabulated.
struct SolverMatrices {
    Mat3 scaledDiscountFromLinrgb;
    Mat3 linrgbFromScaledDiscount;
};

const SolverMatrices& matrices()
{
    static const SolverMatrices m = [] {
        const auto& vc = ViewingConditions::standard();
        Mat3 scale{};
        for (int i = 0; i < 3; ++i) {
            // Folds in the factors Cam16::fromXyz() applies one by one, so hueOf() measures the
            // same hue as Cam16, but in radians.
            scale[i][i] = vc.fl * vc.rgbD[i] / 100.0;
        }
        // Reads from the right: linear RGB to XYZ, to cone responses, to scaled and discounted
        // ones.
        const Mat3 forward = multiply(multiply(scale, m16), xyzFromLinrgb);
        return SolverMatrices{forward, inverse(forward)};
    }();
    return m;
}

// The linear-RGB values half-way between consecutive 8-bit values: where a channel's rounded
// value changes.
double criticalPlane(int index)
{
    // Index 127 gives 127.5/255 = 0.5 and so a linear value of about 21.4, the border between
    // channels 127 and 128.
    const double normalized = (index + 0.5) / 255.0;
    return (normalized <= 0.040449936 ? normalized / 12.92
                                      : std::pow((normalized + 0.055) / 1.055, 2.4)) *
           100.0;
}

double sanitizeRadians(double angle)
{
    // fmod keeps the sign, so four full turns are added first to make the angle positive: -π/2
    // becomes 3π/2.
    return std::fmod(angle + pi * 8, pi * 2);
}

double hueOf(const Vec3& linrgb)
{
    const Vec3 scaled = multiply(linrgb, matrices().scaledDiscountFromLinrgb);
    const double rA = chromaticAdaptation(scaled[0]);
    const double gA = chromaticAdaptation(scaled[1]);
    const double bA = chromaticAdaptation(scaled[2]);
    const double a = (11.0 * rA - 12.0 * gA + bA) / 11.0;
    const double b = (rA + gA - 2.0 * bA) / 9.0;
    // The angle lies in -π…π and is left so, because areInCyclicOrder() works on differences
    // modulo a full turn.
    return std::atan2(b, a);
}

bool areInCyclicOrder(double a, double b, double c)
{
    // True when, turning upwards from a, b comes before c. In degrees, 350, 10, 30 gives 20 < 40,
    // so the wrap at zero does no harm. When a equals c the result is false for every b.
    return sanitizeRadians(b - a) < sanitizeRadians(c - a);
}

bool isBounded(double x)
{
    return 0.0 <= x && x <= 100.0;
}

// The n-th of the 12 edges' intersections of the RGB cube with the plane of luminance y.
std::optional<Vec3> nthVertex(double y, int n)
{
    // Two coordinates are fixed at 0 or 100 and the third is solved from the luminance; n below 4
    // solves red, below 8 green, the rest blue. For y = 50 and n = 5, red is 100, blue 0 and green
    // (50 - 21.26) / 0.7152, about 40.2.
    const double coordA = n % 4 <= 1 ? 0.0 : 100.0;
    const double coordB = n % 2 == 0 ? 0.0 : 100.0;
    const auto& [kR, kG, kB] = yFromLinrgb;
    Vec3 point{};
    if (n < 4) {
        point = {(y - coordA * kG - coordB * kB) / kR, coordA, coordB};
        return isBounded(point[0]) ? std::optional(point) : std::nullopt;
    }
    if (n < 8) {
        point = {coordB, (y - coordB * kR - coordA * kB) / kG, coordA};
        return isBounded(point[1]) ? std::optional(point) : std::nullopt;
    }
    point = {coordA, coordB, (y - coordA * kR - coordB * kG) / kB};
    return isBounded(point[2]) ? std::optional(point) : std::nullopt;
}

// The two vertices of the luminance plane's polygon whose hues enclose the target hue.
std::pair<Vec3, Vec3> bisectToSegment(double y, double targetHue)
{
    Vec3 left{-1, -1, -1};
    Vec3 right = left;
    double leftHue = 0;
    double rightHue = 0;
    bool initialized = false;
    bool uncut = true;
    for (int n = 0; n < 12; ++n) {
        const auto mid = nthVertex(y, n);
        if (!mid) {
            continue;
        }
        const double midHue = hueOf(*mid);
        if (!initialized) {
            // The first vertex serves as both ends, so the arc between them starts as the whole
            // circle.
            left = right = *mid;
            leftHue = rightHue = midHue;
            initialized = true;
            continue;
        }
        // While both ends are equal the cyclic test is false, so the flag lets the second vertex
        // in. After that, only vertices inside the current arc can narrow it.
        if (uncut || areInCyclicOrder(leftHue, midHue, rightHue)) {
            uncut = false;
            if (areInCyclicOrder(leftHue, targetHue, midHue)) {
                right = *mid;
                rightHue = midHue;
            } else {
                left = *mid;
                leftHue = midHue;
            }
        }
    }
    return {left, right};
}

Vec3 lerpPoint(const Vec3& source, double t, const Vec3& target)
{
    return {source[0] + (target[0] - source[0]) * t, source[1] + (target[1] - source[1]) * t,
            source[2] + (target[2] - source[2]) * t};
}

Vec3 setCoordinate(const Vec3& source, double coordinate, const Vec3& target, int axis)
{
    // Source and target must differ on this axis, or this divides by zero.
    const double t = (coordinate - source[axis]) / (target[axis] - source[axis]);
    return lerpPoint(source, t, target);
}

// The most chromatic in-gamut colour of the target hue on the luminance plane.
Vec3 bisectToLimit(double y, double targetHue)
{
    auto [left, right] = bisectToSegment(y, targetHue);
    double leftHue = hueOf(left);
    for (int axis = 0; axis < 3; ++axis) {
        // The segment does not move along this axis, so there is nothing to bisect and
        // setCoordinate() could not divide.
        if (left[axis] == right[axis]) {
            continue;
        }
        int lPlane = 0;
        int rPlane = 0;
        const double l = trueDelinearized(left[axis]);
        const double r = trueDelinearized(right[axis]);
        if (left[axis] < right[axis]) {
            // Plane k sits at channel value k + 0.5, hence the shift by 0.5. Rounding outwards
            // encloses the segment: 10.2 to 12.9 gives planes 9 and 13.
            lPlane = int(std::floor(l - 0.5));
            rPlane = int(std::ceil(r - 0.5));
        } else {
            lPlane = int(std::ceil(l - 0.5));
            rPlane = int(std::floor(r - 0.5));
        }
        // The planes are at most 256 apart (-1 to 255), so eight halvings bring them next to each
        // other.
        for (int i = 0; i < 8 && std::abs(rPlane - lPlane) > 1; ++i) {
            const int mPlane = int(std::floor((lPlane + rPlane) / 2.0));
            const Vec3 mid = setCoordinate(left, criticalPlane(mPlane), right, axis);
            const double midHue = hueOf(mid);
            if (areInCyclicOrder(leftHue, targetHue, midHue)) {
                right = mid;
                rPlane = mPlane;
            } else {
                left = mid;
                // leftHue has to follow left, as the next cyclic test starts from it; the hue of
                // right is not needed.
                leftHue = midHue;
                lPlane = mPlane;
            }
        }
    }
    // Between adjacent planes the rounded channels no longer change, so the midpoint stands for
    // the whole remaining piece.
    return lerpPoint(left, 0.5, right);
}

// Newton's method on CAM16 lightness J for the exact hue and chroma; nothing when that colour
// lies outside the sRGB gamut.
std::optional<Argb> findResultByJ(double hueRadians, double chroma, double y)
{
    const auto& vc = ViewingConditions::standard();
    // Only a starting guess: y = 18.4 starts at about 47.
    double j = std::sqrt(y) * 11.0;
    const double tInnerCoeff = 1.0 / std::pow(1.64 - std::pow(0.29, vc.n), 0.73);
    const double eHue = 0.25 * (std::cos(hueRadians + 2.0) + 3.8);
    const double p1 = eHue * (50000.0 / 13.0) * vc.nc * vc.ncb;
    const double hSin = std::sin(hueRadians);
    const double hCos = std::cos(hueRadians);
    for (int iteration = 0; iteration < 5; ++iteration) {
        const double jNormalized = j / 100.0;
        // The zero tests avoid dividing by zero when j is 0.
        const double alpha = chroma == 0 || j == 0 ? 0.0 : chroma / std::sqrt(jNormalized);
        // This and the next two lines undo the chroma and lightness formulas of Cam16::fromXyz().
        const double t = std::pow(alpha * tInnerCoeff, 1.0 / 0.9);
        const double ac = vc.aw * std::pow(jNormalized, 1.0 / vc.c / vc.z);
        const double p2 = ac / vc.nbb;
        // There t depends on u, which itself depends on a and b; with the hue known, this solves
        // the equation for the length of (a, b).
        const double gamma = 23.0 * (p2 + 0.305) * t / (23.0 * p1 + 11.0 * t * hCos + 108.0 * t * hSin);
        const double a = gamma * hCos;
        const double b = gamma * hSin;
        // These three lines invert the linear combinations that give p2, a and b from the adapted
        // responses.
        const double rA = (460.0 * p2 + 451.0 * a + 288.0 * b) / 1403.0;
        const double gA = (460.0 * p2 - 891.0 * a - 261.0 * b) / 1403.0;
        const double bA = (460.0 * p2 - 220.0 * a - 6300.0 * b) / 1403.0;
        const Vec3 scaled = {inverseChromaticAdaptation(rA), inverseChromaticAdaptation(gA),
                             inverseChromaticAdaptation(bA)};
        const Vec3 linrgb = multiply(scaled, matrices().linrgbFromScaledDiscount);
        // A negative channel cannot be shown in sRGB, so the search gives up and the caller falls
        // back to the gamut limit.
        if (linrgb[0] < 0 || linrgb[1] < 0 || linrgb[2] < 0) {
            return std::nullopt;
        }
        const double fnj =
            yFromLinrgb[0] * linrgb[0] + yFromLinrgb[1] * linrgb[1] + yFromLinrgb[2] * linrgb[2];
        if (fnj <= 0) {
            return std::nullopt;
        }
        // The fifth pass is accepted even if the luminance is still off by more than 0.002.
        if (iteration == 4 || std::abs(fnj - y) < 0.002) {
            // The 0.01 of slack admits numerical error at full channels; delinearized() clamps it
            // away.
            if (linrgb[0] > 100.01 || linrgb[1] > 100.01 || linrgb[2] > 100.01) {
                return std::nullopt;
            }
            return argbFromLinrgb(linrgb);
        }
        // Treats luminance as proportional to j², so its slope is 2·fnj/j: with j = 50, fnj = 25
        // and y = 20, the next j is 45.
        j = j - (fnj - y) * j / (2.0 * fnj);
    }
    return std::nullopt;
}

}  // namespace

Argb solveToArgb(double hueDegrees, double chroma, double lstar)
{
    // Without chroma the hue has no effect, and at the ends of the scale only black or white is
    // left.
    if (chroma < 0.0001 || lstar < 0.0001 || lstar > 99.9999) {
        return argbFromLstar(lstar);
    }
    const double hueRadians = sanitizeDegrees(hueDegrees) / 180.0 * pi;
    const double y = yFromLstar(lstar);
    if (const auto exact = findResultByJ(hueRadians, chroma, y)) {
        return *exact;
    }
    // Hue and tone are kept here and chroma is given up.
    return argbFromLinrgb(bisectToLimit(y, hueRadians));
}

Hct::Hct(Argb argb) : argb_(argb)
{
    const Cam16 cam = Cam16::fromArgb(argb);
    hue_ = cam.hue;
    chroma_ = cam.chroma;
    tone_ = lstarFromArgb(argb);
}

Hct Hct::from(double hue, double chroma, double tone)
{
    return Hct(solveToArgb(hue, chroma, tone));
}

Hct Hct::fromArgb(Argb argb)
{
    return Hct(argb);
}

}  // namespace tolvane::color
