#pragma once

// Complete theme data: colour roles, typography, component looks and the registered theme
// extensions. Built by the four theme builders, read by the style sheet generator and by views.

#include "core/theme/app_visual_theme.h"
#include "core/theme/color_scheme.h"
#include "core/theme/component_themes.h"
#include "core/theme/desktop_interaction_theme.h"
#include "core/theme/power_visual_theme.h"
#include "core/theme/semantic_colors.h"
#include "core/theme/status_visual_theme.h"

#include <QStringList>

#include <optional>

namespace tolvane {

struct ThemeData {
    ColorScheme colorScheme;
    QStringList fontFamilies;
    TextTheme textTheme;
    QColor scaffoldBackground = Qt::transparent;
    QColor hoverColor;
    std::optional<QColor> focusColor, highlightColor;
    ComponentThemes components;

    // Registered extensions; absent ones resolve to the built-in fallbacks (see accessors below).
    std::optional<SemanticColors> semanticColors;
    std::optional<AppVisualTheme> appVisual;
    std::optional<StatusVisualTheme> statusVisual;
    std::optional<PowerVisualTheme> powerVisual;
    std::optional<DesktopInteractionTheme> desktopInteraction;

    Brightness brightness() const { return colorScheme.brightness; }
    bool isDark() const { return colorScheme.isDark(); }

    // The animated step between two themes: colours and extensions move linearly, everything
    // else switches half-way.
    ThemeData lerp(const ThemeData& other, double t) const;
};

// The extension accessors: the registered instance, else the built-in instance for the colour
// scheme's brightness (not the theme mode). They return references and never allocate.
const StatusVisualTheme& statusVisualOf(const ThemeData& theme);
const SemanticColors& semanticColorsOf(const ThemeData& theme);
const AppVisualTheme& appVisualOf(const ThemeData& theme);
const PowerVisualTheme& powerVisualOf(const ThemeData& theme);
// No fallback: a theme without it has no focus ring.
const DesktopInteractionTheme* desktopInteractionOf(const ThemeData& theme);

// How the keyboard focus is drawn around a control that draws none of its own: the desktop
// interaction theme's ring where the theme has one; elsewhere the form a focused text field takes
// in every theme, a 2-unit line of the primary colour, 2 away from the control's edge.
struct KeyboardFocusLook {
    QColor color;
    double width = 2;
    double gap = 2;
};
KeyboardFocusLook keyboardFocusLookOf(const ThemeData& theme);

// The font family fallback list of every theme (Chinese-capable faces first).
const QStringList& appFontFamilies();

}  // namespace tolvane
