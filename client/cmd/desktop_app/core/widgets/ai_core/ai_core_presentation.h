#pragma once

#include "core/theme/app_icons.h"
#include "core/theme/theme_data.h"
#include "core/widgets/ai_core/ai_core_motion.h"

namespace tolvane {

// The emblem's accessible label, badge icon and accent colour for a state in a theme.
struct AiCorePresentation {
    QString label;
    AppIcon icon;
    QColor accent;
};

AiCorePresentation aiCorePresentationOf(const ThemeData& theme, AiCoreState state);

}  // namespace tolvane
