/*
 * Converts between 8-bit ARGB, linear RGB, XYZ and CIE L*, and supplies the small matrix
 * operations the colour model needs. Colours pass through linear light: channels are linearized,
 * the matrix gives XYZ, and its Y leads to L*; the way back ends in rounding and clamping to 8
 * bits. Alpha is ignored on input and opaque on output.
 */
#include "core/theme/color/color_math.h"

#include <algorithm>
#include <cmath>

namespace tolvane::color {

// Each row sums to a component of the D65 white divided by 100, so linear white (100, 100, 100)
// maps to whitePointD65; changing one means changing the other.
const Mat3 xyzFromLinrgb = {{
    {0.41233895, 0.35762064, 0.18051042},
    {0.2126, 0.7152, 0.0722},
    {0.01932141, 0.11916382, 0.95034478},
}};

const Vec3 whitePointD65 = {95.047, 100.0, 108.883};

namespace {

// CIE L* constants: ε = 216/24389, κ = 24389/27.
constexpr double labEpsilon = 216.0 / 24389.0;
constexpr double labKappa = 24389.0 / 27.0;

double labF(double t)
{
    // The two branches meet at ε, where κε = 8 and both give 24/116, about 0.207.
    return t > labEpsilon ? std::cbrt(t) : (labKappa * t + 16) / 116;
}

double labInvf(double ft)
{
    const double ft3 = ft * ft * ft;
    // The cube is tested against the same ε, so that this switches branches exactly where labF()
    // does.
    return ft3 > labEpsilon ? ft3 : (116 * ft - 16) / labKappa;
}

}  // namespace

Argb argbFromRgb(int red, int green, int blue)
{
    // Channels are masked, not clamped: 256 would become 0. Callers with computed values clamp
    // first, as delinearized() does.
    return 0xFF000000u | (Argb(red & 255) << 16) | (Argb(green & 255) << 8) | Argb(blue & 255);
}

int redOf(Argb argb) { return int((argb >> 16) & 255); }
int greenOf(Argb argb) { return int((argb >> 8) & 255); }
int blueOf(Argb argb) { return int(argb & 255); }

double linearized(int channel)
{
    // Channel 255 gives 100; channel 10 (0.0392) is still on the straight part and gives about
    // 0.304.
    const double normalized = channel / 255.0;
    if (normalized <= 0.040449936) {
        return normalized / 12.92 * 100.0;
    }
    return std::pow((normalized + 0.055) / 1.055, 2.4) * 100.0;
}

double trueDelinearized(double linear)
{
    const double normalized = linear / 100.0;
    // Negative input takes the straight branch, so the power is not given a negative base. The
    // result may lie outside 0…255.
    const double value = normalized <= 0.0031308
                             ? normalized * 12.92
                             : 1.055 * std::pow(normalized, 1.0 / 2.4) - 0.055;
    return value * 255.0;
}

int delinearized(double linear)
{
    // Half-way values round up, as the reference tables were produced.
    return std::clamp(int(std::floor(trueDelinearized(linear) + 0.5)), 0, 255);
}

Vec3 xyzFromArgb(Argb argb)
{
    const Vec3 linear = {linearized(redOf(argb)), linearized(greenOf(argb)),
                         linearized(blueOf(argb))};
    Vec3 xyz{};
    for (int row = 0; row < 3; ++row) {
        xyz[row] = xyzFromLinrgb[row][0] * linear[0] + xyzFromLinrgb[row][1] * linear[1] +
                   xyzFromLinrgb[row][2] * linear[2];
    }
    return xyz;
}

Argb argbFromLinrgb(const Vec3& linrgb)
{
    return argbFromRgb(delinearized(linrgb[0]), delinearized(linrgb[1]), delinearized(linrgb[2]));
}

double yFromLstar(double lstar)
{
    // L* 50 gives (66/116)³ · 100, about 18.42.
    return 100.0 * labInvf((lstar + 16.0) / 116.0);
}

double lstarFromY(double y)
{
    return labF(y / 100.0) * 116.0 - 16.0;
}

Argb argbFromLstar(double lstar)
{
    // Equal channels make a neutral grey: L* 50 becomes 119 in all three.
    const int component = delinearized(yFromLstar(lstar));
    return argbFromRgb(component, component, component);
}

double lstarFromArgb(Argb argb)
{
    return lstarFromY(xyzFromArgb(argb)[1]);
}

Vec3 multiply(const Vec3& row, const Mat3& matrix)
{
    Vec3 out{};
    for (int i = 0; i < 3; ++i) {
        // Each component is a matrix row times the vector, so the vector acts as a column.
        out[i] = row[0] * matrix[i][0] + row[1] * matrix[i][1] + row[2] * matrix[i][2];
    }
    return out;
}

Mat3 multiply(const Mat3& left, const Mat3& right)
{
    Mat3 out{};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // In the product the right matrix is applied to a vector first, then the left.
            out[i][j] = left[i][0] * right[0][j] + left[i][1] * right[1][j] +
                        left[i][2] * right[2][j];
        }
    }
    return out;
}

Mat3 inverse(const Mat3& m)
{
    // The inverse is the adjugate divided by the determinant, so the matrix must not be singular:
    // a zero determinant would give infinities or NaN.
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                       m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                       m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    Mat3 out{};
    out[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) / det;
    out[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / det;
    out[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det;
    out[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) / det;
    out[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det;
    out[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / det;
    out[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) / det;
    out[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / det;
    out[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det;
    return out;
}

double sanitizeDegrees(double degrees)
{
    degrees = std::fmod(degrees, 360.0);
    // fmod keeps the sign of its input: -30 stays -30 and becomes 330, while 725 becomes 5.
    return degrees < 0 ? degrees + 360.0 : degrees;
}

double signum(double value)
{
    return value < 0 ? -1.0 : (value == 0 ? 0.0 : 1.0);
}

}  // namespace tolvane::color
