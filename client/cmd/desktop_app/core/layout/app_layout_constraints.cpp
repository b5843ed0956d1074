#include "core/layout/app_layout_constraints.h"

#include <algorithm>
#include <cmath>

namespace tolvane {

namespace {

// x clamped to [lo, hi]; a NaN stays NaN, as a comparison-based clamp leaves it.
double clampTo(double x, double lo, double hi)
{
    if (x < lo) {
        return lo;
    }
    if (x > hi) {
        return hi;
    }
    return x;
}

QMarginsF uniform(double amount)
{
    return QMarginsF(amount, amount, amount, amount);
}

// The dialog's margin to the window on a compact screen, per side.
constexpr double compactDialogMargin = 16;

}  // namespace

double AppLayoutConstraints::proportionalWidth(double width, double factor, double max, double min)
{
    return clampTo(width * factor, min, max);
}

double AppLayoutConstraints::dialogWidthForWindow(double width)
{
    if (width < Breakpoints::compactBelow) {
        return clampTo(width - 2 * compactDialogMargin, 0, width);
    }
    if (width < Breakpoints::mediumOrWiderFrom) {
        return clampTo(0.7 * width, 320, 560);
    }
    // Also reached by a width that compares as neither smaller (a NaN): give it a usable size.
    if (!std::isfinite(width)) {
        return 640;
    }
    return clampTo(0.6 * width, 480, 640);
}

double AppLayoutConstraints::listSidePanelWidth(double width)
{
    return proportionalWidth(width, 0.26, 320, 240);
}

double AppLayoutConstraints::toolSidePanelWidth(double width, double factor, double max, double min)
{
    return proportionalWidth(width, factor, max, min);
}

bool AppLayoutConstraints::canUseToolSidePanel(double width, double gap, double maxSidePanelWidth,
                                               double minSidePanelWidth,
                                               double sidePanelWidthFactor)
{
    const double panel =
        proportionalWidth(width, sidePanelWidthFactor, maxSidePanelWidth, minSidePanelWidth);
    return width >= Breakpoints::mediumOrWiderFrom && width >= panel + toolMainAreaMinWidth + gap;
}

bool AppLayoutConstraints::canUseAdaptiveSidePanel(double width, double gap,
                                                   double maxSidePanelWidth,
                                                   double minPrimaryWidth,
                                                   double minSidePanelWidth,
                                                   double sidePanelWidthFactor)
{
    const double panel =
        proportionalWidth(width, sidePanelWidthFactor, maxSidePanelWidth, minSidePanelWidth);
    return width >= Breakpoints::mediumOrWiderFrom && width >= minPrimaryWidth + panel + gap;
}

int AppLayoutConstraints::gridCrossAxisCount(double width, int maxCount, double minTileWidth)
{
    // A non-finite width or tile width would make the division meaningless (and the cast to int
    // undefined): the widest grid is the sound answer for an unbounded width, one column otherwise.
    if (!(minTileWidth > 0) || std::isnan(width)) {
        return 1;
    }
    const double columns = std::floor(width / minTileWidth);
    if (!std::isfinite(columns)) {
        return columns > 0 ? std::max(1, maxCount) : 1;
    }
    const double clamped = clampTo(columns, 1, std::max(1, maxCount));
    return static_cast<int>(clamped);
}

QMarginsF AppLayoutConstraints::pagePadding(double width)
{
    return uniform(Breakpoints::isCompact(width) ? 16 : 24);
}

QMarginsF AppLayoutConstraints::setupPagePadding(double width)
{
    return uniform(Breakpoints::isCompact(width) ? 16 : 48);
}

}  // namespace tolvane
