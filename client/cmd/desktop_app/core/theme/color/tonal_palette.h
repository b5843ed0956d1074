#pragma once

#include "core/theme/color/color_math.h"

namespace tolvane::color {

// All tones of one hue at one chroma (lower where the gamut does not reach it).
class TonalPalette {
public:
    TonalPalette(double hue, double chroma) : hue_(hue), chroma_(chroma) {}

    Argb tone(double tone) const;
    double hue() const { return hue_; }
    double chroma() const { return chroma_; }

private:
    double hue_;
    double chroma_;
};

// The palettes of the tonal-spot scheme, derived from a source colour: a calm primary of the
// source hue, a muted secondary, a tertiary 60° further round, near-grey neutrals and a fixed red
// for errors.
struct TonalSpotPalettes {
    TonalPalette primary;
    TonalPalette secondary;
    TonalPalette tertiary;
    TonalPalette neutral;
    TonalPalette neutralVariant;
    TonalPalette error;

    static TonalSpotPalettes fromSource(Argb source);
};

}  // namespace tolvane::color
