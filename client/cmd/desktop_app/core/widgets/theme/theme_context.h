#pragma once

// The theme and layout accessors on a widget: the theme in force where the widget lives and the
// breakpoints of its window's width.

#include "core/theme/theme_host.h"

#include <QWidget>

namespace tolvane {

inline const ThemeData& themeOf(const QWidget* widget)
{
    return ThemeHost::of(widget);
}

inline const StatusVisualTheme& statusVisual(const QWidget* widget)
{
    return statusVisualOf(themeOf(widget));
}

inline const SemanticColors& semanticColors(const QWidget* widget)
{
    return semanticColorsOf(themeOf(widget));
}

inline const AppVisualTheme& appVisual(const QWidget* widget)
{
    return appVisualOf(themeOf(widget));
}

inline const PowerVisualTheme& powerVisual(const QWidget* widget)
{
    return powerVisualOf(themeOf(widget));
}

// The size of the window the widget is in (itself when it is a window).
QSizeF windowSizeOf(const QWidget* widget);

struct BreakpointContextX {
    static bool isCompact(const QWidget* widget);
    static bool isMediumOrWider(const QWidget* widget);
    static bool isWide(const QWidget* widget);
};

double dialogWidthForContext(const QWidget* widget);

}  // namespace tolvane
