#pragma once

// CAM16 colour appearance model under the standard viewing conditions of the HCT space
// (D65 white, adapting luminance of a 50 L* grey at 200 / π lux, average surround).

#include "core/theme/color/color_math.h"

namespace tolvane::color {

struct ViewingConditions {
    double n, aw, nbb, ncb, c, nc, fl, flRoot, z;
    Vec3 rgbD;

    static const ViewingConditions& standard();
};

// The cone responses M16, used on XYZ.
extern const Mat3 m16;

struct Cam16 {
    double hue = 0;     // degrees, 0 ≤ hue < 360
    double chroma = 0;
    double j = 0;       // lightness

    static Cam16 fromArgb(Argb argb);
    static Cam16 fromXyz(const Vec3& xyz, const ViewingConditions& conditions);
};

// Post-adaptation compression of one scaled, discounted cone response, and its inverse.
double chromaticAdaptation(double component);
double inverseChromaticAdaptation(double adapted);

}  // namespace tolvane::color
