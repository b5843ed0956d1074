/*
 * Resolves two theme colours, each a component's own or else one from the colour scheme.
 */
#include "core/widgets/tool_page/tool_page_colors.h"

#include "core/theme/theme_data.h"

namespace tolvane {

QColor cardColor(const ThemeData& theme)
{
    // A QColor never set is invalid; a transparent one is valid and is kept.
    return theme.components.card.fill.isValid() ? theme.components.card.fill : theme.colorScheme.surface;
}

QColor dividerColor(const ThemeData& theme)
{
    return theme.components.divider.color.isValid() ? theme.components.divider.color : theme.colorScheme.outlineVariant;
}

}  // namespace tolvane
