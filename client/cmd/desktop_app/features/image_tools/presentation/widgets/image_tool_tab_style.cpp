/*
 * Builds the tab bar's style sheet from two colours of the scheme; the result is a fixed string,
 * so a theme change needs a new call.
 */
#include "features/image_tools/presentation/widgets/image_tool_tab_style.h"

#include "core/theme/color_scheme.h"

namespace tolvane {

QString imageToolTabStyleSheet(const ColorScheme& scheme)
{
    // %2 is the primary colour in all three places.
    return QStringLiteral("QTabBar { background: transparent; }"
                          "QTabBar::tab { background: transparent; border: none; color: %1; padding: 10px 16px; margin: 0; }"
                          "QTabBar::tab:hover { color: %2; }"
                          "QTabBar::tab:selected { color: %2; border-bottom: 3px solid %2; font-weight: 600; }")
        .arg(scheme.onSurfaceVariant.name(), scheme.primary.name());
}

}  // namespace tolvane
