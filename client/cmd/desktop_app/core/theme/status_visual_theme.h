#pragma once

// Colours of the five status families: an accent, strong text for the family's surface, the
// translucent surface and a border (warning has a second, stronger surface; neutral only an
// accent and a surface, which also serves as progress track).

#include "core/theme/field_lerp.h"

#include <QColor>
#include <QList>

namespace tolvane {

struct StatusVisualTheme : ColorExtension<StatusVisualTheme, 19> {
    QColor success,
        successText,
        successSurface,
        successBorder,
        info,
        infoText,
        infoSurface,
        infoBorder,
        warning,
        warningText,
        warningSurface,
        warningSurfaceStrong,
        warningBorder,
        error,
        errorText,
        errorSurface,
        errorBorder,
        neutral,
        neutralSurface;

    static const StatusVisualTheme& darkFallback();
    static const StatusVisualTheme& lightFallback();

    static const std::array<QColor StatusVisualTheme::*, 19>& fields();
};

}  // namespace tolvane
