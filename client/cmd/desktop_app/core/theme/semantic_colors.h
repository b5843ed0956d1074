#pragma once

// Text levels, muted surfaces and lines of a theme.

#include "core/theme/field_lerp.h"

#include <QColor>
#include <QList>

namespace tolvane {

struct SemanticColors : ColorExtension<SemanticColors, 7> {
    QColor textPrimary,
        textSecondary,
        textTertiary,
        surfaceMuted,
        surfaceSubtle,
        border,
        divider;

    static const SemanticColors& darkFallback();
    static const SemanticColors& lightFallback();

    static const std::array<QColor SemanticColors::*, 7>& fields();
};

}  // namespace tolvane
