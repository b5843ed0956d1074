/*
 * Pins down which theme colours and sizes are fixed per family and which follow the seed colour.
 * The tests build complete themes through AppTheme and check them in two ways: against literal
 * 0xAARRGGBB values, and against a second theme built from another seed, where equal roles are
 * fixed and differing ones are derived. The last test blends two such themes and checks that
 * scheme and extensions move together. Nothing is shared between tests except the two constant
 * seeds.
 */
#include "core/theme/app_theme.h"
#include "core/theme/color_lerp.h"
#include "tests/core/theme/theme_seed.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::seed;
// Has to differ from the shared seed, or the comparisons that expect a change between two themes
// would fail.
constexpr QRgb otherSeed = 0xFF10B981;

TEST(AppTheme, FamilySelectsBuilders)
{
    EXPECT_EQ(AppTheme::lightThemeFor(AppThemeFamily::aiCore, seed).colorScheme.primary.rgba(), 0xFF5364C8u);
    EXPECT_EQ(AppTheme::darkThemeFor(AppThemeFamily::aiCore, seed).colorScheme.primary.rgba(), 0xFF7C8CFFu);
    // The light minimal theme uses the seed itself as primary, unaltered, while the two aiCore
    // values above are fixed.
    EXPECT_EQ(AppTheme::lightThemeFor(AppThemeFamily::minimal, seed).colorScheme.primary.rgba(), seed);
    EXPECT_TRUE(AppTheme::darkThemeFor(AppThemeFamily::minimal, seed).isDark());
}

TEST(AiCoreTheme, SeedReachesOnlyTheDerivedRoles)
{
    for (const bool dark : {false, true}) {
        const auto a = dark ? AppTheme::darkThemeFor(AppThemeFamily::aiCore, seed)
                            : AppTheme::lightThemeFor(AppThemeFamily::aiCore, seed);
        const auto b = dark ? AppTheme::darkThemeFor(AppThemeFamily::aiCore, otherSeed)
                            : AppTheme::lightThemeFor(AppThemeFamily::aiCore, otherSeed);
        EXPECT_EQ(a.colorScheme.primary, b.colorScheme.primary);
        EXPECT_EQ(a.colorScheme.secondary, b.colorScheme.secondary);
        EXPECT_EQ(a.colorScheme.surface, b.colorScheme.surface);
        EXPECT_EQ(a.colorScheme.scrim, b.colorScheme.scrim);
        // This inequality gives the equal roles above their meaning: it shows that the two seeds
        // really reached the builder.
        EXPECT_NE(a.colorScheme.inversePrimary, b.colorScheme.inversePrimary);
        // The seed's own scheme decides the roles the table leaves out.
        EXPECT_EQ(a.colorScheme.inversePrimary,
                  ColorScheme::fromSeed(seed, a.brightness()).inversePrimary);
    }
    const auto dark = AppTheme::darkThemeFor(AppThemeFamily::aiCore, seed);
    EXPECT_EQ(dark.colorScheme.scrim.rgba(), 0xCC00020Au);
    EXPECT_EQ(dark.components.filledButton.minHeight, 44);
    EXPECT_TRUE(dark.components.filledButton.focusRing);
    EXPECT_EQ(dark.components.outlinedButton.border->color.rgba(), 0xFF425073u);
}

TEST(MinimalTheme, PrimaryFromSeedAndFixedColoursStay)
{
    const auto light = AppTheme::lightThemeFor(AppThemeFamily::minimal, seed);
    const auto dark = AppTheme::darkThemeFor(AppThemeFamily::minimal, seed);
    // Dark primary: the seed's hue and saturation at lightness 0.7.
    const QColor p = dark.colorScheme.primary;
    // Worked through: the largest channel is 0xF8 (248) and the smallest 0x6D (109), so the HSL
    // lightness is (248 + 109) / 2 / 255 = 0.7.
    EXPECT_EQ(p.rgba(), 0xFF6DA2F8u);
    EXPECT_NEAR(p.hslHueF(), QColor::fromRgba(seed).hslHueF(), 0.005);
    EXPECT_NEAR(p.lightnessF(), 0.7, 0.005);
    // Alpha 204 of 255 makes the dark surface 80% opaque.
    EXPECT_EQ(dark.colorScheme.surface.rgba(), qRgba(0x0F, 0x17, 0x2A, 204));
    EXPECT_EQ(light.colorScheme.surfaceContainerLow.rgba(), 0xFFF0F9FFu);
    // Derived roles come from the seed's scheme.
    EXPECT_EQ(light.colorScheme.primaryContainer.rgba(), 0xFFD8E2FFu);
    EXPECT_EQ(dark.colorScheme.onSurface.rgba(), 0xFFE2E2E9u);
    EXPECT_EQ(light.components.filledButton.minHeight, 0);
    EXPECT_FALSE(light.focusColor.has_value());

    const auto other = AppTheme::darkThemeFor(AppThemeFamily::minimal, otherSeed);
    const QColor q = other.colorScheme.primary;
    EXPECT_NE(q, p);
    // These four roles are built from the dark primary rather than from the raw seed, so a new
    // seed has to move them all; the two checks after them cover roles that must stay put.
    EXPECT_EQ(other.hoverColor, withAlpha(q, 0.08));
    EXPECT_EQ(other.components.scrollbar.thumb, withAlpha(q, 0.3));
    EXPECT_EQ(other.components.navigationRail.indicator, withAlpha(q, 0.2));
    EXPECT_EQ(other.components.input.focusedBorder.color, q);
    EXPECT_EQ(other.colorScheme.secondary, dark.colorScheme.secondary);
    EXPECT_EQ(other.components.chip.background, dark.components.chip.background);
}

TEST(ThemeData, LerpMovesSchemeAndExtensions)
{
    const auto a = AppTheme::darkThemeFor(AppThemeFamily::aiCore, seed);
    const auto b = AppTheme::lightThemeFor(AppThemeFamily::aiCore, seed);
    const auto mid = a.lerp(b, 0.5);
    EXPECT_EQ(mid.colorScheme.primary, lerpColor(a.colorScheme.primary, b.colorScheme.primary, 0.5));
    EXPECT_EQ(statusVisualOf(mid).info, lerpColor(statusVisualOf(a).info, statusVisualOf(b).info, 0.5));
    // At 1 the result is the target's colour exactly, with no rounding left over.
    EXPECT_EQ(a.lerp(b, 1).colorScheme.primary, b.colorScheme.primary);
}

}  // namespace
}  // namespace tolvane
