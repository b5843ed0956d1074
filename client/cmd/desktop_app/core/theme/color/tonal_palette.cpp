/*
 * Reduces a source colour to its hue, pairs it with fixed chromas, and solves a pair for ARGB anew
 * on each tone request.
 */
#include "core/theme/color/tonal_palette.h"

#include "core/theme/color/hct.h"

namespace tolvane::color {

Argb TonalPalette::tone(double tone) const
{
    return Hct::from(hue_, chroma_, tone).toArgb();
}

TonalSpotPalettes TonalSpotPalettes::fromSource(Argb source)
{
    // The source's chroma and tone are dropped here.
    const double hue = Hct::fromArgb(source).hue();
    return TonalSpotPalettes{
        TonalPalette(hue, 36.0),
        TonalPalette(hue, 16.0),
        TonalPalette(sanitizeDegrees(hue + 60.0), 24.0),
        TonalPalette(hue, 6.0),
        TonalPalette(hue, 8.0),
        TonalPalette(25.0, 84.0),
    };
}

}  // namespace tolvane::color
