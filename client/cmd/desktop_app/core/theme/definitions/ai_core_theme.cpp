// The AI-core family: deep blue-violet dark and cool blue-white light, radius 8 (6 for small
// controls), 44-unit touch targets and a focus ring on every button. All colours are fixed; the
// seed reaches only the roles the tables leave out (fixed, inverse and tint roles).
#include "core/theme/definitions/theme_builders.h"

#include "core/theme/color_lerp.h"
#include "core/theme/definitions/builder_values.h"

namespace tolvane {

namespace {

constexpr double radius = 8;
constexpr double smallRadius = 6;
constexpr double touchTarget = 44;

// One fixed colour pair for a role. Dark comes before light here, the reverse of the tone table
// behind ColorScheme::fromSeed.
struct SchemeRow {
    QColor ColorScheme::*role;
    QRgb dark;
    QRgb light;
};

// These 30 rows replace most of the 46 roles; the twelve fixed, three inverse and one tint roles
// keep what the seed gave. The scrim carries its own transparency in the top byte: 0xCC is 80%
// opaque in dark, 0x66 is 40% in light.
const SchemeRow schemeRows[] = {
    {&ColorScheme::primary, 0xFF7C8CFF, 0xFF5364C8},
    {&ColorScheme::onPrimary, 0xFF070B1C, white},
    {&ColorScheme::primaryContainer, 0xFF202A67, 0xFFDDE2FF},
    {&ColorScheme::onPrimaryContainer, 0xFFDCE1FF, 0xFF26347E},
    {&ColorScheme::secondary, 0xFFB765FF, 0xFF8F4FB8},
    {&ColorScheme::onSecondary, 0xFF160522, white},
    {&ColorScheme::secondaryContainer, 0xFF392052, 0xFFF0DCFA},
    {&ColorScheme::onSecondaryContainer, 0xFFF1D9FF, 0xFF5D2E78},
    {&ColorScheme::tertiary, 0xFF35C4FF, 0xFF087EA7},
    {&ColorScheme::onTertiary, 0xFF00131D, white},
    {&ColorScheme::tertiaryContainer, 0xFF073B53, 0xFFCFEFFC},
    {&ColorScheme::onTertiaryContainer, 0xFFC7F0FF, 0xFF07536D},
    {&ColorScheme::surface, 0xFF080D1A, 0xFFF9FBFF},
    {&ColorScheme::surfaceDim, 0xFF050914, 0xFFDDE5F1},
    {&ColorScheme::surfaceBright, 0xFF202A40, white},
    {&ColorScheme::surfaceContainerLowest, 0xFF030611, white},
    {&ColorScheme::surfaceContainerLow, 0xFF0C1324, 0xFFF2F6FD},
    {&ColorScheme::surfaceContainer, 0xFF11192C, 0xFFEBF1FA},
    {&ColorScheme::surfaceContainerHigh, 0xFF17213A, 0xFFE2EAF6},
    {&ColorScheme::surfaceContainerHighest, 0xFF202B46, 0xFFD8E2F0},
    {&ColorScheme::onSurface, 0xFFF4F7FF, 0xFF17213B},
    {&ColorScheme::onSurfaceVariant, 0xFFAAB5D1, 0xFF52617F},
    {&ColorScheme::outline, 0xFF425073, 0xFF8B9AB8},
    {&ColorScheme::outlineVariant, 0xFF273252, 0xFFC5D1E4},
    {&ColorScheme::error, 0xFFFF668A, 0xFFC83257},
    {&ColorScheme::onError, 0xFF23000A, white},
    {&ColorScheme::errorContainer, 0xFF5A1730, 0xFFFFD9E2},
    {&ColorScheme::onErrorContainer, 0xFFFFD9E1, 0xFF7D1834},
    {&ColorScheme::shadow, 0xFF00030C, 0xFF17213B},
    {&ColorScheme::scrim, 0xCC00020A, 0x6610182C},
};

// Filled by position in the order of TextTheme: the first pair is headlineSmall, the fourth
// titleSmall, the eighth labelLarge and the last labelSmall. Letter spacing stays 0 throughout.
TextTheme aiCoreTextTheme()
{
    return TextTheme{
        {24, 700}, {22, 700}, {16, 600}, {14, 600}, {16, 400},
        {14, 400}, {12, 400}, {14, 600}, {12, 500}, {11, 500},
    };
}

// Both lists hold 19 ARGB values in the same order, so an entry changed in one has its counterpart
// at the same place in the other. The top byte is the alpha: 0x26 is about 15% opaque, 0x66 is
// 40%.
StatusVisualTheme statusVisual(bool dark)
{
    if (dark) {
        return StatusVisualTheme::fromArgb({
            0xFF35E6B1, 0xFFB9FFE9, 0x2635E6B1, 0x6635E6B1, 0xFF55C8FF, 0xFFC8EEFF, 0x2655C8FF,
            0x6655C8FF, 0xFFFFC857, 0xFFFFE6A8, 0x26FFC857, 0x3DFFC857, 0x66FFC857, 0xFFFF668A,
            0xFFFFC1CF, 0x26FF4D78, 0x66FF4D78, 0xFF75809E, 0x2675809E,
        });
    }
    return StatusVisualTheme::fromArgb({
        0xFF087F68, 0xFF065A4B, 0x1F0BAE8B, 0x520BAE8B, 0xFF1769AA, 0xFF164D7A, 0x1F2D8CD2,
        0x522D8CD2, 0xFFA15C00, 0xFF754300, 0x24E99A24, 0x38E99A24, 0x59D98514, 0xFFC83257,
        0xFF8F243E, 0x1FD94A6D, 0x52D94A6D, 0xFF708098, 0x1F708098,
    });
}

PowerVisualTheme powerVisual(bool dark)
{
    // Only normal and decreasing are the family's own; the other layers are the fallbacks.
    PowerVisualTheme theme = dark ? PowerVisualTheme::darkFallback()
                                  : PowerVisualTheme::lightFallback();
    // The enum value is the index into `layers`. These must stay references: a plain `auto` would
    // copy the layer, and the assignments below would leave the fallback in place.
    auto& normal = theme.layers[static_cast<std::size_t>(PowerVisualState::normal)];
    auto& decreasing = theme.layers[static_cast<std::size_t>(PowerVisualState::decreasing)];
    if (dark) {
        normal = PowerVisualLayer::fromArgb({0xB81A1740, 0x8A8B7CFF, 0xFFF0EDFF, 0xFFA990FF, 0x527C5CFF});
        decreasing = PowerVisualLayer::fromArgb({0xB83A173E, 0x8AB765FF, 0xFFF3D8FF, 0xFFD58AFF, 0x52B765FF});
    } else {
        normal = PowerVisualLayer::fromArgb({0xB8F1EEFF, 0x667C6CDA, 0xFF35458E, 0xFF5364C8, 0x335364C8});
        decreasing = PowerVisualLayer::fromArgb({0xB8FAF0FF, 0x668F4FB8, 0xFF5D2E78, 0xFF8F4FB8, 0x338F4FB8});
    }
    return theme;
}

// Takes no scheme, so its first two colours repeat primary and primaryContainer from schemeRows as
// literals. Changing those rows means changing them here too.
DesktopInteractionTheme desktopInteraction(bool dark)
{
    if (dark) {
        return {argb(0xFF7C8CFF), argb(0xFF202A67), argb(0xFF4B5BB0), argb(0xFF75809E), 0.1, 0.16, 2, 2};
    }
    return {argb(0xFF5364C8), argb(0xFFDDE2FF), argb(0xFFA7B1E8), argb(0xFF708098), 0.08, 0.14, 2, 2};
}

// Expects the scheme with the family's overrides already written in, since accents, washes and
// some borders are taken from `s`. The remaining colours are literal pairs, dark first, and do not
// follow a change in schemeRows.
ComponentThemes components(const ColorScheme& s, bool dark)
{
    // The same pair as outlineVariant in schemeRows, shared by the card, the input, the chip and
    // the dialog.
    const BorderSide hairline{pick(dark, 0xFF273252, 0xFFC5D1E4), 1};
    ComponentThemes t;
    // Shadow and surface tint are washes of the primary: 0.18 gives an alpha of 46 of 255 in dark,
    // 0.12 gives 31 in light. Elevation is 0.
    t.card = CardStyle{pick(dark, 0xFF11192C, 0xFFF9FBFF), withAlpha(s.primary, dark ? 0.18 : 0.12),
                       withAlpha(s.primary, dark ? 0.04 : 0.025), 0, radius, hairline};
    // Padding is 14 across and 13 down, then come the label and hint colours. Focus changes the
    // border in both colour and width, from 1 to 2; an error changes the colour only.
    t.input = InputStyle{pick(dark, 0xFF0C1324, white), 14, 13, pick(dark, 0xFFAAB5D1, 0xFF52617F),
                         pick(dark, 0xFF6F7B9C, 0xFF8290AA), radius, hairline,
                         BorderSide{s.primary, 2}, BorderSide{s.error, 1}};
    ButtonStyle filled;
    filled.background = s.primary;
    filled.foreground = s.onPrimary;
    filled.paddingHorizontal = 18;
    filled.paddingVertical = 12;
    filled.radius = radius;
    filled.textWeight = 700;
    filled.minWidth = filled.minHeight = touchTarget;
    filled.focusRing = true;
    t.filledButton = filled;
    // A plain copy: elevation was never set, so it is 0 here as well and the two kinds look alike.
    t.elevatedButton = filled;

    // Starts from the filled button to inherit its padding, radius, minimum size and focus ring.
    ButtonStyle outlined = filled;
    // The copy brought the primary fill along; emptying the optional is what leaves the button
    // without a background.
    outlined.background.reset();
    outlined.foreground = pick(dark, 0xFFDCE1FF, 0xFF35458E);
    outlined.textWeight = 600;
    outlined.border = BorderSide{s.outline, 1};
    t.outlinedButton = outlined;

    // Starts from the defaults and not from `filled`, so background and border are empty without a
    // reset. The padding is smaller, but the minimum size is still 44 both ways.
    ButtonStyle text;
    text.foreground = pick(dark, 0xFFAEB8FF, 0xFF4555AF);
    text.paddingHorizontal = 12;
    text.paddingVertical = 8;
    text.radius = smallRadius;
    text.textWeight = 600;
    text.minWidth = text.minHeight = touchTarget;
    text.focusRing = true;
    t.textButton = text;

    // The overlays go in as focus, hover, pressed. Pressed uses the secondary colour, so it
    // differs from the other two in hue as well as strength.
    t.iconButton = IconButtonStyle{pick(dark, 0xFFDCE1FF, 0xFF26347E),
                                   withAlpha(s.primary, dark ? 0.16 : 0.13),
                                   withAlpha(s.primary, dark ? 0.1 : 0.08),
                                   withAlpha(s.secondary, dark ? 0.16 : 0.14), touchTarget, true};
    // The three fills are normal, disabled and selected, in that order; the last two colours are
    // the label and the secondary label.
    t.chip = ChipStyle{pick(dark, 0xFF17213A, 0xFFF0F4FB), pick(dark, 0xFF11182A, 0xFFE9EDF4),
                       pick(dark, 0xFF27336F, 0xFFDDE2FF), 10, smallRadius, hairline,
                       pick(dark, 0xFFD5DCF0, 0xFF43516F), pick(dark, 0xFFF0F2FF, 0xFF26347E)};
    t.dialog = DialogStyle{pick(dark, 0xFF11192C, 0xFFF9FBFF), radius, hairline,
                           pick(dark, 0xFFF4F7FF, 0xFF17213B), 20, 700};
    // Label size, both weights and the group alignment are not set below and keep the defaults of
    // NavigationRailStyle.
    NavigationRailStyle rail;
    rail.background = pick(dark, 0xFF070B17, 0xFFF2F6FD);
    rail.labelUnselected = pick(dark, 0xFF7E89A7, 0xFF66748E);
    rail.labelSelected = pick(dark, 0xFFDCE1FF, 0xFF26347E);
    rail.iconUnselected = pick(dark, 0xFF75809E, 0xFF708098);
    rail.iconSelected = pick(dark, 0xFF9AA7FF, 0xFF4555AF);
    rail.indicator = pick(dark, 0xFF202A67, 0xFFDDE2FF);
    rail.indicatorRadius = radius;
    rail.indicatorBorder = BorderSide{pick(dark, 0xFF4B5BB0, 0xFFA7B1E8), 1};
    t.navigationRail = rail;
    t.drawerBackground = pick(dark, 0xFF070B17, 0xFFF2F6FD);
    t.divider = DividerStyle{pick(dark, 0xFF1A2440, 0xFFD9E2F0), 1};
    t.scrollbar = ScrollbarStyle{8, 4, withAlpha(s.primary, dark ? 0.42 : 0.34), true};
    const QColor onBar = pick(dark, 0xFFF4F7FF, 0xFF17213B);
    // One colour serves both foreground and title. The icon colour is left empty on purpose of
    // position: the slot has to be filled to reach the title colour after it.
    t.appBar = AppBarStyle{Qt::transparent, onBar, std::nullopt, onBar, 20, 600};
    return t;
}

ThemeData buildAiCoreTheme(QRgb seed, bool dark)
{
    ThemeData theme;
    // Fills all 46 roles first, so those without a row below still hold a valid colour.
    theme.colorScheme = ColorScheme::fromSeed(seed, dark ? Brightness::dark : Brightness::light);
    for (const auto& row : schemeRows) {
        theme.colorScheme.*row.role = pick(dark, row.dark, row.light);
    }
    // A reference to the finished scheme. Reading it before the loop above would give the seed's
    // primary and secondary, and the washes below would no longer match the fixed accents.
    const auto& s = theme.colorScheme;
    theme.fontFamilies = appFontFamilies();
    theme.textTheme = aiCoreTextTheme();
    theme.hoverColor = withAlpha(s.primary, dark ? 0.1 : 0.08);
    // Hover and focus use the same strengths as the icon button's overlays in components, so the
    // two places should change together. In dark, 0.16 gives an alpha of 41.
    theme.focusColor = withAlpha(s.primary, dark ? 0.16 : 0.13);
    theme.highlightColor = withAlpha(s.secondary, dark ? 0.1 : 0.08);
    theme.components = components(s, dark);
    // Seven values for each brightness, matched by position; the app visuals below take nine each
    // in the same way.
    theme.semanticColors = dark ? SemanticColors::fromArgb({0xFFF4F7FF, 0xFFAAB5D1, 0xFF6F7B9C,
                                                            0xFF11182A, 0xFF0A1020, 0xFF253052,
                                                            0xFF1A2440})
                                : SemanticColors::fromArgb({0xFF17213B, 0xFF52617F, 0xFF8290AA,
                                                            0xFFE9F0FB, 0xFFF6F9FF, 0xFFCBD7EA,
                                                            0xFFD9E2F0});
    theme.appVisual = dark ? AppVisualTheme::fromArgb({0xFF030714, 0xFF0A1230, 0xFF050817,
                                                       0xE6080D1A, 0x3D627CFF, 0xE6070B17,
                                                       0x335C74E8, 0x245F73D9, 0xCC8B7CFF})
                           : AppVisualTheme::fromArgb({0xFFE8F2FF, 0xFFF0EEFF, 0xFFF8FBFF,
                                                       0xF7F9FBFF, 0xB8B9C8E4, 0xF2F4F8FF,
                                                       0x8FAAB9D6, 0x335D6F9A, 0xCC5364C8});
    theme.statusVisual = statusVisual(dark);
    theme.powerVisual = powerVisual(dark);
    theme.desktopInteraction = desktopInteraction(dark);
    return theme;
}

}  // namespace

ThemeData buildAiCoreDarkTheme(QRgb seed)
{
    // The flag selects both the brightness passed to fromSeed and the dark half of each colour
    // pair, so the seeded and the fixed roles agree.
    return buildAiCoreTheme(seed, true);
}

ThemeData buildAiCoreLightTheme(QRgb seed)
{
    return buildAiCoreTheme(seed, false);
}

}  // namespace tolvane
