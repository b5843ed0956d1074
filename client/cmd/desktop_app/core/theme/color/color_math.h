#pragma once

// Colour arithmetic shared by the HCT colour space: sRGB transfer, CIE L* and Y, degrees.
// Linear RGB and Y are on a 0…100 scale throughout, as the CAM16 formulas expect.

#include <array>
#include <cstdint>

namespace tolvane::color {

using Argb = std::uint32_t;
using Vec3 = std::array<double, 3>;
using Mat3 = std::array<Vec3, 3>;

Argb argbFromRgb(int red, int green, int blue);
int redOf(Argb argb);
int greenOf(Argb argb);
int blueOf(Argb argb);

// 8-bit channel → linear 0…100, and back (rounded and clamped to 0…255).
double linearized(int channel);
int delinearized(double linear);
// Linear 0…100 → the unrounded 8-bit value.
double trueDelinearized(double linear);

Vec3 xyzFromArgb(Argb argb);
Argb argbFromLinrgb(const Vec3& linrgb);
Argb argbFromLstar(double lstar);
double lstarFromArgb(Argb argb);
double yFromLstar(double lstar);
double lstarFromY(double y);

Vec3 multiply(const Vec3& row, const Mat3& matrix);
Mat3 multiply(const Mat3& left, const Mat3& right);
Mat3 inverse(const Mat3& matrix);

double sanitizeDegrees(double degrees);
double signum(double value);

// sRGB (D65) linear → XYZ, and the Y row of it.
extern const Mat3 xyzFromLinrgb;
extern const Vec3 whitePointD65;

}  // namespace tolvane::color
