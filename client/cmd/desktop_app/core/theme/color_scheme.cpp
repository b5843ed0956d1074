/*
 * Builds a complete colour scheme from a seed and blends two schemes role by role. Both jobs are
 * table-driven through pointers to ColorScheme members: roleTones gives each role a palette and
 * two tones, and colorSchemeRoles gives each role a name. fromSeed derives the palettes once and
 * walks the first table, while lerpColorScheme walks the second. A new role needs a row in both:
 * without the first its colour stays invalid after fromSeed, without the second it jumps at the
 * midpoint of a blend instead of moving gradually.
 */
#include "core/theme/color_scheme.h"

#include "core/theme/color/tonal_palette.h"
#include "core/theme/color_lerp.h"

namespace tolvane {

namespace {

using color::TonalPalette;
using color::TonalSpotPalettes;

// Stands for a field of TonalSpotPalettes, so the constexpr table can name a palette that is only
// computed at run time. paletteOf turns it back into the real one.
enum class Palette { primary, secondary, tertiary, neutral, neutralVariant, error };

// The tones are CIE L* values, from 0 for black to 100 for white. The light tone comes first: `40,
// 80` means 40 in a light scheme and 80 in a dark one. Roles that must look the same in both carry
// the same number twice.
struct RoleTone {
    QColor ColorScheme::*member;
    Palette palette;
    double light;
    double dark;
};

// Tones of the tonal-spot roles in a light and a dark scheme.
constexpr RoleTone roleTones[] = {
    {&ColorScheme::primary, Palette::primary, 40, 80},
    {&ColorScheme::onPrimary, Palette::primary, 100, 20},
    {&ColorScheme::primaryContainer, Palette::primary, 90, 30},
    {&ColorScheme::onPrimaryContainer, Palette::primary, 30, 90},
    {&ColorScheme::primaryFixed, Palette::primary, 90, 90},
    {&ColorScheme::primaryFixedDim, Palette::primary, 80, 80},
    {&ColorScheme::onPrimaryFixed, Palette::primary, 10, 10},
    {&ColorScheme::onPrimaryFixedVariant, Palette::primary, 30, 30},
    {&ColorScheme::secondary, Palette::secondary, 40, 80},
    {&ColorScheme::onSecondary, Palette::secondary, 100, 20},
    {&ColorScheme::secondaryContainer, Palette::secondary, 90, 30},
    {&ColorScheme::onSecondaryContainer, Palette::secondary, 30, 90},
    {&ColorScheme::secondaryFixed, Palette::secondary, 90, 90},
    {&ColorScheme::secondaryFixedDim, Palette::secondary, 80, 80},
    {&ColorScheme::onSecondaryFixed, Palette::secondary, 10, 10},
    {&ColorScheme::onSecondaryFixedVariant, Palette::secondary, 30, 30},
    {&ColorScheme::tertiary, Palette::tertiary, 40, 80},
    {&ColorScheme::onTertiary, Palette::tertiary, 100, 20},
    {&ColorScheme::tertiaryContainer, Palette::tertiary, 90, 30},
    {&ColorScheme::onTertiaryContainer, Palette::tertiary, 30, 90},
    {&ColorScheme::tertiaryFixed, Palette::tertiary, 90, 90},
    {&ColorScheme::tertiaryFixedDim, Palette::tertiary, 80, 80},
    {&ColorScheme::onTertiaryFixed, Palette::tertiary, 10, 10},
    {&ColorScheme::onTertiaryFixedVariant, Palette::tertiary, 30, 30},
    {&ColorScheme::error, Palette::error, 40, 80},
    {&ColorScheme::onError, Palette::error, 100, 20},
    {&ColorScheme::errorContainer, Palette::error, 90, 30},
    {&ColorScheme::onErrorContainer, Palette::error, 30, 90},
    {&ColorScheme::surface, Palette::neutral, 98, 6},
    {&ColorScheme::onSurface, Palette::neutral, 10, 90},
    {&ColorScheme::surfaceDim, Palette::neutral, 87, 6},
    {&ColorScheme::surfaceBright, Palette::neutral, 98, 24},
    {&ColorScheme::surfaceContainerLowest, Palette::neutral, 100, 4},
    {&ColorScheme::surfaceContainerLow, Palette::neutral, 96, 10},
    {&ColorScheme::surfaceContainer, Palette::neutral, 94, 12},
    {&ColorScheme::surfaceContainerHigh, Palette::neutral, 92, 17},
    {&ColorScheme::surfaceContainerHighest, Palette::neutral, 90, 22},
    {&ColorScheme::onSurfaceVariant, Palette::neutralVariant, 30, 80},
    {&ColorScheme::outline, Palette::neutralVariant, 50, 60},
    {&ColorScheme::outlineVariant, Palette::neutralVariant, 80, 30},
    {&ColorScheme::shadow, Palette::neutral, 0, 0},
    {&ColorScheme::scrim, Palette::neutral, 0, 0},
    {&ColorScheme::inverseSurface, Palette::neutral, 20, 90},
    {&ColorScheme::onInverseSurface, Palette::neutral, 95, 20},
    {&ColorScheme::inversePrimary, Palette::primary, 80, 40},
    {&ColorScheme::surfaceTint, Palette::primary, 40, 80},
};

// Returns a reference into `palettes`, so the result must not outlive that object.
const TonalPalette& paletteOf(const TonalSpotPalettes& palettes, Palette palette)
{
    switch (palette) {
    case Palette::primary: return palettes.primary;
    case Palette::secondary: return palettes.secondary;
    case Palette::tertiary: return palettes.tertiary;
    case Palette::neutral: return palettes.neutral;
    case Palette::neutralVariant: return palettes.neutralVariant;
    case Palette::error: return palettes.error;
    }
    // Reached only by a value outside the enumerators. The switch has no default, which lets a
    // compiler warn when a new enumerator gets no case.
    return palettes.neutral;
}

}  // namespace

ColorScheme ColorScheme::fromSeed(QRgb seed, Brightness brightness)
{
    // The OR forces the seed opaque, so a seed given as 0x005364C8 or 0xFF5364C8 yields the same
    // scheme.
    const auto palettes = TonalSpotPalettes::fromSource(seed | 0xFF000000u);
    ColorScheme scheme;
    scheme.brightness = brightness;
    const bool dark = brightness == Brightness::dark;
    for (const auto& role : roleTones) {
        // Each role runs the solver once, so one call costs 46 solves. For `surface` this asks the
        // neutral palette for tone 6 when dark and 98 when light.
        const auto argb = paletteOf(palettes, role.palette).tone(dark ? role.dark : role.light);
        scheme.*role.member = QColor::fromRgba(argb);
    }
    return scheme;
}

// The names are a spelling of their own: the member onInverseSurface is listed as
// "inverseOnSurface", so a lookup by name must use the string from here.
const std::array<ColorSchemeRole, 46>& colorSchemeRoles()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. The size is repeated in the declaration and must match the rows: with too few,
    // the array would end in entries with a null name and a null member pointer, which
    // lerpColorScheme would then dereference.
    static const std::array<ColorSchemeRole, 46> roles = {{
        {"primary", &ColorScheme::primary},
        {"onPrimary", &ColorScheme::onPrimary},
        {"primaryContainer", &ColorScheme::primaryContainer},
        {"onPrimaryContainer", &ColorScheme::onPrimaryContainer},
        {"primaryFixed", &ColorScheme::primaryFixed},
        {"primaryFixedDim", &ColorScheme::primaryFixedDim},
        {"onPrimaryFixed", &ColorScheme::onPrimaryFixed},
        {"onPrimaryFixedVariant", &ColorScheme::onPrimaryFixedVariant},
        {"secondary", &ColorScheme::secondary},
        {"onSecondary", &ColorScheme::onSecondary},
        {"secondaryContainer", &ColorScheme::secondaryContainer},
        {"onSecondaryContainer", &ColorScheme::onSecondaryContainer},
        {"secondaryFixed", &ColorScheme::secondaryFixed},
        {"secondaryFixedDim", &ColorScheme::secondaryFixedDim},
        {"onSecondaryFixed", &ColorScheme::onSecondaryFixed},
        {"onSecondaryFixedVariant", &ColorScheme::onSecondaryFixedVariant},
        {"tertiary", &ColorScheme::tertiary},
        {"onTertiary", &ColorScheme::onTertiary},
        {"tertiaryContainer", &ColorScheme::tertiaryContainer},
        {"onTertiaryContainer", &ColorScheme::onTertiaryContainer},
        {"tertiaryFixed", &ColorScheme::tertiaryFixed},
        {"tertiaryFixedDim", &ColorScheme::tertiaryFixedDim},
        {"onTertiaryFixed", &ColorScheme::onTertiaryFixed},
        {"onTertiaryFixedVariant", &ColorScheme::onTertiaryFixedVariant},
        {"error", &ColorScheme::error},
        {"onError", &ColorScheme::onError},
        {"errorContainer", &ColorScheme::errorContainer},
        {"onErrorContainer", &ColorScheme::onErrorContainer},
        {"surface", &ColorScheme::surface},
        {"onSurface", &ColorScheme::onSurface},
        {"surfaceDim", &ColorScheme::surfaceDim},
        {"surfaceBright", &ColorScheme::surfaceBright},
        {"surfaceContainerLowest", &ColorScheme::surfaceContainerLowest},
        {"surfaceContainerLow", &ColorScheme::surfaceContainerLow},
        {"surfaceContainer", &ColorScheme::surfaceContainer},
        {"surfaceContainerHigh", &ColorScheme::surfaceContainerHigh},
        {"surfaceContainerHighest", &ColorScheme::surfaceContainerHighest},
        {"onSurfaceVariant", &ColorScheme::onSurfaceVariant},
        {"outline", &ColorScheme::outline},
        {"outlineVariant", &ColorScheme::outlineVariant},
        {"shadow", &ColorScheme::shadow},
        {"scrim", &ColorScheme::scrim},
        {"inverseSurface", &ColorScheme::inverseSurface},
        {"inverseOnSurface", &ColorScheme::onInverseSurface},
        {"inversePrimary", &ColorScheme::inversePrimary},
        {"surfaceTint", &ColorScheme::surfaceTint},
    }};
    return roles;
}

ColorScheme lerpColorScheme(const ColorScheme& a, const ColorScheme& b, double t)
{
    // Brightness cannot be blended, so it comes from the nearer end with this copy: `a` at 0.49,
    // `b` from 0.5 on. The colours copied along with it are overwritten by the loop.
    ColorScheme out = t < 0.5 ? a : b;
    for (const auto& role : colorSchemeRoles()) {
        out.*role.member = lerpColor(a.*role.member, b.*role.member, t);
    }
    return out;
}

}  // namespace tolvane
