// The minimal family, the default look: slate neutrals, rounder corners, translucent glass-like
// surfaces over the shell gradient. Its primary comes from the seed; most other roles are the
// seed's generated scheme. No minimum button size and no focus ring.
#include "core/theme/definitions/theme_builders.h"

#include "core/theme/color_lerp.h"
#include "core/theme/definitions/builder_values.h"
#include "core/theme/hsl.h"

namespace tolvane {

namespace {

// HSL lightness given to the seed in the dark theme; hue and saturation carry over from the seed.
// The light theme takes the seed unchanged.
constexpr double darkPrimaryLightness = 0.7;

TextTheme minimalTextTheme()
{
    return TextTheme{
        {24, 700},      {22, 700},      {16, 600, 0.1}, {14, 600, 0.1}, {16, 400},
        {14, 400, 0.1}, {12, 400, 0.2}, {14, 500, 0.1}, {12, 500, 0.3}, {11, 500, 0.3},
    };
}

// Expects the primary already adjusted for brightness, not the raw seed. The tints here are cut
// from `p` by alpha alone, so passing anything other than the scheme's primary would make
// components drift from the rest of the theme.
ComponentThemes minimalComponents(const QColor& p, bool dark)
{
    // Shared by the card and the input, so both keep the same edge. White is stronger in light
    // mode (0.5) than in dark (0.1), where it would stand out against the slate fill.
    const BorderSide glassBorder{withAlpha(argb(white), dark ? 0.1 : 0.5), 1};
    ComponentThemes t;
    t.card = CardStyle{dark ? withAlpha(argb(0xFF1E293B), 0.6) : withAlpha(argb(white), 0.7),
                       withAlpha(p, dark ? 0.2 : 0.15), withAlpha(p, dark ? 0.08 : 0.05), 0, 16,
                       glassBorder};
    t.input = InputStyle{dark ? withAlpha(argb(0xFF1E293B), 0.6) : withAlpha(argb(white), 0.6), 16, 16,
                         pick(dark, 0xFF94A3B8, 0xFF64748B), pick(dark, 0xFF64748B, 0xFF94A3B8),
                         12, glassBorder, BorderSide{p, 2}, std::nullopt};

    ButtonStyle filled;
    filled.paddingHorizontal = 20;
    filled.paddingVertical = 12;
    filled.radius = 10;
    filled.textWeight = 600;
    t.filledButton = filled;

    // Elevated and outlined start as copies of filled, so a change to its padding, radius or
    // weight reaches them too. The text button starts from a fresh style and has to set its own
    // values.
    ButtonStyle elevated = filled;
    elevated.background = p;
    // The dark primary is lifted to a lightness of 0.7, so its label is dark slate; on the light
    // theme's unmodified seed the label is white.
    elevated.foreground = pick(dark, 0xFF0F172A, white);
    t.elevatedButton = elevated;

    ButtonStyle outlined = filled;
    outlined.border = BorderSide{dark ? withAlpha(argb(white), 0.2) : argb(0xFFCBD5E1), 1};
    t.outlinedButton = outlined;

    ButtonStyle text;
    text.paddingHorizontal = 12;
    text.paddingVertical = 6;
    text.radius = 8;
    t.textButton = text;

    t.chip = ChipStyle{pick(dark, 0xFF334155, 0xFFF1F5F9), std::nullopt, std::nullopt, 12, 8,
                       std::nullopt, pick(dark, 0xFFE2E8F0, 0xFF475569), std::nullopt};
    t.dialog = DialogStyle{pick(dark, 0xFF0F172A, white), 20, std::nullopt,
                           pick(dark, 0xFFF1F5F9, 0xFF0F172A), 20, 700};
    NavigationRailStyle rail;
    rail.background = dark ? argb(0xFF0F172A) : QColor(Qt::transparent);
    rail.labelUnselected = pick(dark, 0xFF94A3B8, 0xFF64748B);
    rail.labelSelected = p;
    rail.iconUnselected = pick(dark, 0xFF94A3B8, 0xFF64748B);
    rail.iconSelected = p;
    rail.indicator = withAlpha(p, dark ? 0.2 : 0.1);
    rail.indicatorRadius = 12;
    t.navigationRail = rail;
    t.drawerBackground = dark ? argb(0xFF1E293B) : QColor(Qt::transparent);
    t.divider = DividerStyle{pick(dark, 0xFF334155, 0xFFE2E8F0), 1};
    t.scrollbar = ScrollbarStyle{8, 4, withAlpha(p, dark ? 0.3 : 0.25), true};
    // The explicit optional in the third value gives both branches of the conditional a common
    // type, which a bare QColor and nullopt lack.
    t.appBar = AppBarStyle{Qt::transparent, std::nullopt,
                           dark ? std::nullopt : std::optional<QColor>(argb(0xFF334155)),
                           pick(dark, white, 0xFF0F172A), 20, 600};
    return t;
}

// Computes the primary once and hands the same value to the scheme, the hover colour and the
// components, so the three agree.
ThemeData buildMinimalTheme(QRgb seed, bool dark)
{
    const QColor p = dark ? hslWithLightness(argb(seed), darkPrimaryLightness) : argb(seed);
    ThemeData theme;
    // The generated scheme has to come first: it fills the whole object, and the assignments
    // through `s` then replace single roles. Generating it later would wipe them out.
    theme.colorScheme = ColorScheme::fromSeed(seed, dark ? Brightness::dark : Brightness::light);
    auto& s = theme.colorScheme;
    s.primary = p;
    s.secondary = pick(dark, 0xFFF472B6, 0xFFEC4899);
    s.tertiary = pick(dark, 0xFFA78BFA, 0xFF8B5CF6);
    s.error = argb(0xFFEF4444);
    // The dark surface lets a fifth of what lies behind it through (alpha 0.8), while the light
    // one is opaque.
    s.surface = dark ? withAlpha(argb(0xFF0F172A), 0.8) : argb(white);
    s.surfaceContainerLow = pick(dark, 0xFF334155, 0xFFF0F9FF);
    theme.fontFamilies = appFontFamilies();
    theme.textTheme = minimalTextTheme();
    theme.hoverColor = withAlpha(p, dark ? 0.08 : 0.06);
    theme.components = minimalComponents(p, dark);
    // The semantic and power fallbacks are shared constants returned by reference. Assigning them
    // copies the values, so changing the built theme leaves the constants as they were.
    theme.semanticColors = dark ? SemanticColors::darkFallback() : SemanticColors::lightFallback();
    theme.appVisual = dark ? AppVisualTheme::darkFallback() : AppVisualTheme::lightFallback();
    theme.statusVisual =
        dark ? StatusVisualTheme::darkFallback() : StatusVisualTheme::lightFallback();
    theme.powerVisual =
        dark ? PowerVisualTheme::darkFallback() : PowerVisualTheme::lightFallback();
    return theme;
}

}  // namespace

ThemeData buildMinimalDarkTheme(QRgb seed)
{
    return buildMinimalTheme(seed, true);
}

ThemeData buildMinimalLightTheme(QRgb seed)
{
    return buildMinimalTheme(seed, false);
}

}  // namespace tolvane
