#pragma once

// The theme mapped onto Qt: a palette for the standard roles and a style sheet for the control
// variants the shared widgets use (selected by the dynamic property "variant" or "role").

#include "core/theme/theme_data.h"

#include <QFont>
#include <QPalette>
#include <QString>

namespace tolvane {

// Button variants, as the "variant" property of a QPushButton.
inline constexpr const char* variantProperty = "variant";
inline constexpr const char* roleProperty = "role";

QPalette paletteFor(const ThemeData& theme);
// The surface as a layer that hides what lies under it: a translucent surface (the dark minimal
// theme's) gives way to the surface container, as the palette's window colour does.
QColor opaqueSurfaceOf(const ColorScheme& scheme);
QString styleSheetFor(const ThemeData& theme);
// The body font of the theme: the family fallback list at the medium body size.
QFont appFont(const ThemeData& theme);
// A font of one of the theme's text styles.
QFont fontFor(const ThemeData& theme, const TextStyle& style);
// Gives the application's default font the theme's families, at the platform's size. A widget laid
// out before it joins a themed window (or one outside any) then takes the same face as the theme:
// the platform default would shape Chinese text through a fallback face of the CJK collection,
// loading that 20 MB file a second time and for the rest of the run.
void useAppFontFamiliesByDefault();
// "rgba(r,g,b,a)" for style sheets.
QString cssColor(const QColor& color);
// A progress bar's sheet: a rounded fill on its track, without the platform's frame.
//
//   bar->setStyleSheet(progressBarStyleSheet(track, theme.colorScheme.primary, 3));
QString progressBarStyleSheet(const QColor& track, const QColor& fill, int radius);

}  // namespace tolvane
