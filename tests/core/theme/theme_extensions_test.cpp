/*
 * Checks the extra colour sets a theme carries beside its colour scheme: how they are looked up,
 * what stands in when a theme has none, and how they blend. The lookup functions take a theme and
 * return its own set or a shared fallback picked by brightness, except desktop interaction, which
 * can be null. The tests move from bare themes to the built families, then to blending, focus
 * borders and the status shade table. Expected colours are written as 0xAARRGGBB.
 */
#include "core/theme/app_theme.h"
#include "core/theme/status_colors.h"
#include "tests/core/theme/theme_seed.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::seed;

// Sets only the colour scheme, so a lookup on this theme has no extension to find and must choose
// its fallback by the scheme's brightness.
ThemeData bareTheme(Brightness brightness)
{
    ThemeData theme;
    theme.colorScheme = ColorScheme::fromSeed(seed, brightness);
    return theme;
}

TEST(ThemeExtensions, ThemeWithoutExtensionsGetsFallbacksByBrightness)
{
    const auto dark = bareTheme(Brightness::dark);
    const auto light = bareTheme(Brightness::light);
    // Addresses are compared, not values: the lookup has to return the shared fallback object
    // itself, and a copy would fail.
    EXPECT_EQ(&statusVisualOf(dark), &StatusVisualTheme::darkFallback());
    EXPECT_EQ(&semanticColorsOf(dark), &SemanticColors::darkFallback());
    EXPECT_EQ(&appVisualOf(dark), &AppVisualTheme::darkFallback());
    EXPECT_EQ(&powerVisualOf(dark), &PowerVisualTheme::darkFallback());
    EXPECT_EQ(&statusVisualOf(light), &StatusVisualTheme::lightFallback());
    EXPECT_EQ(semanticColorsOf(light).textSecondary.rgba(), 0xFF475569u);
    // Desktop interaction has no fallback, so callers must be ready for null.
    EXPECT_EQ(desktopInteractionOf(dark), nullptr);
}

TEST(ThemeExtensions, MinimalThemesRegisterTheFallbacksAndAiCoreItsOwn)
{
    const auto minimalDark = AppTheme::darkThemeFor(AppThemeFamily::minimal, seed);
    // Compared by value here, so a copy registered in the theme passes as well.
    EXPECT_EQ(statusVisualOf(minimalDark), StatusVisualTheme::darkFallback());
    EXPECT_EQ(powerVisualOf(minimalDark), PowerVisualTheme::darkFallback());
    EXPECT_EQ(desktopInteractionOf(minimalDark), nullptr);

    const auto aiDark = AppTheme::darkThemeFor(AppThemeFamily::aiCore, seed);
    EXPECT_EQ(statusVisualOf(aiDark).success.rgba(), 0xFF35E6B1u);
    EXPECT_EQ(semanticColorsOf(aiDark).textPrimary.rgba(), 0xFFF4F7FFu);
    EXPECT_EQ(appVisualOf(aiDark).shellGradientColors().at(1).rgba(), 0xFF0A1230u);
    // ASSERT stops the test here on null, before the next line dereferences the pointer.
    ASSERT_NE(desktopInteractionOf(aiDark), nullptr);
    EXPECT_EQ(desktopInteractionOf(aiDark)->focusColor.rgba(), 0xFF7C8CFFu);
}

TEST(ThemeExtensions, PowerLayersFollowStateOrderAndDisabledIsShared)
{
    const auto aiLight = AppTheme::lightThemeFor(AppThemeFamily::aiCore, seed);
    // The reference may point into the theme, so the theme is kept in a local that outlives it.
    const auto& power = powerVisualOf(aiLight);
    EXPECT_EQ(power.layerFor(PowerVisualState::normal).background.rgba(), 0xB8F1EEFFu);
    EXPECT_EQ(power.layerFor(PowerVisualState::decreasing).accent.rgba(), 0xFF8F4FB8u);
    // Layers are found by the state's position: low is index 4, so the states and the layers must
    // keep the same order.
    EXPECT_EQ(power.layerFor(PowerVisualState::low), PowerVisualTheme::lightFallback().layers[4]);
    for (const auto family : {AppThemeFamily::minimal, AppThemeFamily::aiCore}) {
        EXPECT_EQ(powerVisualOf(AppTheme::darkThemeFor(family, seed)).layerFor(PowerVisualState::disabled).glow.rgba(),
                  0x2675809Eu);
        EXPECT_EQ(powerVisualOf(AppTheme::lightThemeFor(family, seed)).layerFor(PowerVisualState::disabled).border.rgba(),
                  0x52708098u);
    }
}

TEST(ThemeExtensions, LerpEndsAndAbsentOther)
{
    const auto& a = StatusVisualTheme::darkFallback();
    const auto& b = StatusVisualTheme::lightFallback();
    // With no other set to blend towards, the result is the starting set, whatever the fraction.
    EXPECT_EQ(a.lerp(nullptr, 0.5), a);
    EXPECT_EQ(a.lerp(&b, 0), a);
    EXPECT_EQ(a.lerp(&b, 1), b);
    // Every channel moves linearly: 0xFF34D399 → 0xFF047857 half-way.
    EXPECT_EQ(a.lerp(&b, 0.5).success.rgba(), qRgba(0x1C, 0xA6, 0x78, 0xFF));

    const auto power = PowerVisualTheme::darkFallback().lerp(&PowerVisualTheme::lightFallback(), 1);
    EXPECT_EQ(power, PowerVisualTheme::lightFallback());

    // Copied out, because the theme it comes from is a temporary that ends with this statement.
    const auto ai = *AppTheme::darkThemeFor(AppThemeFamily::aiCore, seed).desktopInteraction;
    const auto aiLight = *AppTheme::lightThemeFor(AppThemeFamily::aiCore, seed).desktopInteraction;
    EXPECT_DOUBLE_EQ(ai.lerp(&aiLight, 0.5).hoverOpacity, 0.09);
    EXPECT_EQ(ai.lerp(nullptr, 0.3), ai);
}

TEST(ThemeExtensions, FocusBorderFor)
{
    const auto ai = *AppTheme::darkThemeFor(AppThemeFamily::aiCore, seed).desktopInteraction;
    EXPECT_EQ(ai.focusBorderFor(0), (BorderSide{Qt::transparent, 0}));
    // States are bit flags joined in one number; when both are set, focus wins and gives the
    // two-pixel ring.
    const auto focusedHovered =
        unsigned(InteractionState::focused) | unsigned(InteractionState::hovered);
    EXPECT_EQ(ai.focusBorderFor(focusedHovered), (BorderSide{QColor::fromRgba(0xFF7C8CFF), 2}));
    const QColor outline = QColor::fromRgba(0xFF425073);
    // Hover alone draws no ring, so the outline and width passed in come back unchanged.
    EXPECT_EQ(ai.focusBorderFor(unsigned(InteractionState::hovered), outline, 1),
              (BorderSide{outline, 1}));
}

TEST(StatusColors, Shades)
{
    EXPECT_EQ(StatusColors::shade(StatusColors::neutral, 500).rgba(), 0xFF9E9E9Eu);
    EXPECT_EQ(StatusColors::shade(StatusColors::neutral, 900).rgba(), 0xFF212121u);
    EXPECT_EQ(StatusColors::shade(StatusColors::neutral, 300).rgba(), 0xFFE0E0E0u);
    EXPECT_EQ(StatusColors::shade(StatusColors::neutral, 100).rgba(), 0xFFF5F5F5u);
    EXPECT_EQ(StatusColors::shade(StatusColors::success, 700).rgba(), 0xFF388E3Cu);
    EXPECT_EQ(StatusColors::shade(StatusColors::error, 50).rgba(), 0xFFFFEBEEu);
    // An unlisted shade gives neutral's 500 grey, even for the warning colour; on the next line an
    // unlisted base colour with shade 900 gives neutral's 900.
    EXPECT_EQ(StatusColors::shade(StatusColors::warning, 123).rgba(), 0xFF9E9E9Eu);
    EXPECT_EQ(StatusColors::shade(0xFF123456, 900).rgba(), 0xFF212121u);
}

}  // namespace
}  // namespace tolvane
