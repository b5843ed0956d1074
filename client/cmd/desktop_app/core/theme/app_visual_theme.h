#pragma once

// Colours of the shell frame: window gradient, content panel, status bar and resize line.

#include "core/theme/field_lerp.h"

#include <QColor>
#include <QList>

namespace tolvane {

struct AppVisualTheme : ColorExtension<AppVisualTheme, 9> {
    QColor shellGradientStart,
        shellGradientMiddle,
        shellGradientEnd,
        contentSurface,
        contentBorder,
        statusBarSurface,
        separator,
        resizeHandle,
        resizeHandleActive;

    static const AppVisualTheme& darkFallback();
    static const AppVisualTheme& lightFallback();

    // Top-left to bottom-right gradient stops at 0.0, 0.5 and 1.0.
    QList<QColor> shellGradientColors() const;

    static const std::array<QColor AppVisualTheme::*, 9>& fields();
};

}  // namespace tolvane
