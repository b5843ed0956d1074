/*
 * Turns the window's width, safe area and text scale, or fallbacks when none are given, into
 * margins measured from the window's edges.
 */
#include "core/widgets/feedback/snack_bar_margin.h"

#include <algorithm>
#include <cmath>

namespace tolvane {

QMarginsF snackBarMargin(const std::optional<SnackBarMedia>& media, double leftInset)
{
    using M = SnackBarMetrics;
    const double width = media ? media->width : M::fallbackWindowWidth;
    const double bottomSafeArea = media ? media->bottomPadding : 0;
    double textHeight = media ? media->textScaler.scale(M::textHeight) : M::textHeight;
    // Negated so that a NaN height also becomes the minimum.
    if (!(textHeight > M::minTextHeight)) {
        textHeight = M::minTextHeight;
    }
    // A NaN inset counts as none; otherwise clamped into the window.
    const double left = std::isnan(leftInset) ? 0 : std::clamp(leftInset, 0.0, std::max(0.0, width));
    const double available = width - left;
    // At width 1000 and inset 200, 800 is available: the side is 120, the left margin 320 and the
    // right one 120.
    const double side =
        available > M::barWidth + 2 * M::sideMargin ? (available - M::barWidth) / 2 : M::sideMargin;
    return QMarginsF(left + side, 0, side, bottomSafeArea + textHeight + M::bottomGap);
}

}  // namespace tolvane
