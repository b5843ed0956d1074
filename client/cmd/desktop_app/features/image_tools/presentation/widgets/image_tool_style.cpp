/*
 * Provides the looks of a batch run's parts: progress keeps the defaults, and the summary loses
 * its padding, corners and tint to lie flat on its surroundings.
 */
#include "features/image_tools/presentation/widgets/image_tool_style.h"

#include "core/theme/status_visual_theme.h"
#include "core/theme/theme_data.h"

namespace tolvane::kit {

ToolRunProgressStyle batchRunProgressStyle()
{
    return {};
}

ToolResultCard::Style batchRunSummaryStyle()
{
    // Designated initialisers must follow the order in which the members are declared.
    return {.padding = {0, 0, 0, 0},
            .spacing = 6,
            .radius = 0,
            .tintFill = 0,
            .tintBorder = 0,
            .glyphSize = 18,
            .glyphGap = 12,
            .lineSpacing = 6,
            .messageLook = styleLook(&TextTheme::bodyMedium, onSurface()),
            .detailLook = styleLook(&TextTheme::bodySmall, [](const ThemeData& theme) { return statusVisualOf(theme).warning; })};
}

}  // namespace tolvane::kit
