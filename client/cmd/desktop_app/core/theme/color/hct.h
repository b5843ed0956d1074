#pragma once

// HCT: CAM16 hue and chroma with CIE L* as tone. `Hct::from` finds the sRGB colour of a hue,
// chroma and tone; when the chroma is out of gamut it returns the most chromatic colour of that
// hue and tone, so tone is always kept.

#include "core/theme/color/color_math.h"

namespace tolvane::color {

class Hct {
public:
    static Hct from(double hue, double chroma, double tone);
    static Hct fromArgb(Argb argb);

    double hue() const { return hue_; }
    double chroma() const { return chroma_; }
    double tone() const { return tone_; }
    Argb toArgb() const { return argb_; }

private:
    explicit Hct(Argb argb);

    Argb argb_;
    double hue_;
    double chroma_;
    double tone_;
};

// The solver behind `Hct::from`.
Argb solveToArgb(double hueDegrees, double chroma, double lstar);

}  // namespace tolvane::color
