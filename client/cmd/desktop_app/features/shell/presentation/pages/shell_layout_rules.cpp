/*
 * Pure functions without state, which the shell page calls on each sync to turn width, stored
 * choice and route into layout decisions.
 */
#include "features/shell/presentation/pages/shell_layout_rules.h"

#include "features/shell/presentation/models/navigation_item.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace tolvane {

double ShellLayoutRules::clampWidth(double width)
{
    return std::clamp(width, minSidebarWidth, maxSidebarWidth);
}

bool ShellLayoutRules::isExpanded(std::optional<bool> choice, bool windowMediumOrWider)
{
    return choice.value_or(windowMediumOrWider);
}

bool ShellLayoutRules::isFullBleed(const QString& path)
{
    static const QStringList fullBleed{
        QStringLiteral("/llm"), QStringLiteral("/knowledge-base"), QStringLiteral("/task-monitor"),
        QStringLiteral("/lan-sharing"), QStringLiteral("/meeting"), QStringLiteral("/voice-production"),
        QStringLiteral("/text-analysis")};
    return std::any_of(fullBleed.begin(), fullBleed.end(),
                       [&path](const QString& route) { return routeMatchesPath(route, path); });
}

// Counts the strip beside the sidebar too: expanded at 240 gives 240 + 16 = 256, collapsed gives
// 80 + 1 = 81 whatever the stored width.
double ShellLayoutRules::contentLeftInset(bool expanded, double sidebarWidth)
{
    return expanded ? sidebarWidth + resizeHandleWidth : collapsedSidebarWidth + collapsedDividerWidth;
}

// Works in both directions: from 256 a move to 256.3 is dropped, while 256.5 or 255.5 passes.
bool ShellLayoutRules::shouldPublish(double current, double next)
{
    return std::abs(current - next) >= smallestPublishedChange;
}

}  // namespace tolvane
