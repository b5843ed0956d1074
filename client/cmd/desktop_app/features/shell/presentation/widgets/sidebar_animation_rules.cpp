/*
 * Maps an animation position to the sidebar's width, its label visibility and its label opacity.
 * The functions keep no state, so the caller passes the position and direction for every frame.
 */
#include "features/shell/presentation/widgets/sidebar_animation_rules.h"

#include "features/shell/presentation/pages/shell_layout_rules.h"

#include <QEasingCurve>

#include <algorithm>

namespace tolvane {

namespace {
constexpr double kExpandFadeStart = 0.5;
constexpr double kCollapseFadeEnd = 0.3;
}  // namespace

double SidebarAnimationRules::width(double expandedWidth, double t)
{
    const double expanded = ShellLayoutRules::clampWidth(expandedWidth);
    return (expanded - collapsedWidth) * t + collapsedWidth;
}

bool SidebarAnimationRules::labelsShown(double expandedWidth, double t)
{
    const double expanded = ShellLayoutRules::clampWidth(expandedWidth);
    // For a width of 240 that passes the clamp unchanged, the midpoint is 160, which t = 0.5
    // reaches exactly; the strict comparison keeps labels hidden there.
    return width(expanded, t) > (expanded + collapsedWidth) / 2;
}

double SidebarAnimationRules::labelOpacity(double t, bool expanding)
{
    t = std::clamp(t, 0.0, 1.0);
    if (expanding) {
        if (t <= kExpandFadeStart) {
            return 0.0;
        }
        return QEasingCurve(QEasingCurve::InCubic)
            .valueForProgress((t - kExpandFadeStart) / (1.0 - kExpandFadeStart));
    }
    if (t >= kCollapseFadeEnd) {
        return 1.0;
    }
    // Here t falls from 0.3 to 0: at 0.15 the progress is 0.5 and OutCubic gives 0.875.
    return QEasingCurve(QEasingCurve::OutCubic).valueForProgress(t / kCollapseFadeEnd);
}

}  // namespace tolvane
