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
QString styleSheetFor(const ThemeData& theme);
// The body font of the theme: the family fallback list at the medium body size.
QFont appFont(const ThemeData& theme);
// A font of one of the theme's text styles.
QFont fontFor(const ThemeData& theme, const TextStyle& style);
// "rgba(r,g,b,a)" for style sheets.
QString cssColor(const QColor& color);

}  // namespace tolvane
