/*
 * Plain arithmetic on widths, with no state and no widgets.
 */
#include "features/chat/presentation/toolbar/toolbar_rules.h"

#include <algorithm>

namespace tolvane {

bool isCompactToolbar(double innerWidth)
{
    // An inner width of 875 makes a bar of 899, which is compact; 876 makes 900, which is not.
    return innerWidth + 2 * ChatToolbarMetrics::horizontalPadding < ChatToolbarMetrics::compactBelow;
}

double quickActionsMaxWidth(double innerWidth, bool compact)
{
    const double max = compact ? ChatToolbarMetrics::compactActionsMaxWidth : ChatToolbarMetrics::wideActionsMaxWidth;
    return std::clamp(innerWidth * ChatToolbarMetrics::actionsWidthFactor, ChatToolbarMetrics::actionsMinWidth, max);
}

double quickActionsWidth(double innerWidth, bool compact, double actionsWidth, double beside)
{
    // In a wide bar with 1000 inside and 200 beside, the share is 480 and the room 640: actions of
    // 600 fit whole, those of 700 get 640.
    const double room = innerWidth - beside - ChatToolbarMetrics::titleMinWidth;
    return std::min(actionsWidth, std::max(quickActionsMaxWidth(innerWidth, compact), room));
}

} // namespace tolvane
