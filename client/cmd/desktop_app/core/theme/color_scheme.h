#pragma once

// The colour roles of a theme and their seed-based generation.

#include <QColor>

#include <array>

namespace tolvane {

enum class Brightness { light, dark };

struct ColorScheme {
    Brightness brightness = Brightness::light;

    QColor primary, onPrimary, primaryContainer, onPrimaryContainer;
    QColor primaryFixed, primaryFixedDim, onPrimaryFixed, onPrimaryFixedVariant;
    QColor secondary, onSecondary, secondaryContainer, onSecondaryContainer;
    QColor secondaryFixed, secondaryFixedDim, onSecondaryFixed, onSecondaryFixedVariant;
    QColor tertiary, onTertiary, tertiaryContainer, onTertiaryContainer;
    QColor tertiaryFixed, tertiaryFixedDim, onTertiaryFixed, onTertiaryFixedVariant;
    QColor error, onError, errorContainer, onErrorContainer;
    QColor surface, onSurface, surfaceDim, surfaceBright;
    QColor surfaceContainerLowest, surfaceContainerLow, surfaceContainer, surfaceContainerHigh,
        surfaceContainerHighest;
    QColor onSurfaceVariant, outline, outlineVariant, shadow, scrim;
    QColor inverseSurface, onInverseSurface, inversePrimary, surfaceTint;

    bool isDark() const { return brightness == Brightness::dark; }

    // The tonal-spot scheme of a seed colour at standard contrast. At that contrast every role's
    // tone already meets its contrast requirement against its background (contrast depends on
    // tones alone), so each role is simply its palette at its tone.
    static ColorScheme fromSeed(QRgb seed, Brightness brightness);
};

// Every role with its name, for tables, tests and interpolation.
struct ColorSchemeRole {
    const char* name;
    QColor ColorScheme::*member;
};
const std::array<ColorSchemeRole, 46>& colorSchemeRoles();

ColorScheme lerpColorScheme(const ColorScheme& a, const ColorScheme& b, double t);

}  // namespace tolvane
