#pragma once

// Where a snack bar floats: 560 wide and centred in the content area right of the left inset when
// that area is wider than 592, else 16 from both of its edges; its bottom edge above the bottom
// safe area by the scaled text height (at least 34) plus 14.

#include "core/theme/text_scaler.h"

#include <QMarginsF>

#include <optional>

namespace tolvane {

struct SnackBarMetrics {
    static constexpr double barWidth = 560;
    static constexpr double sideMargin = 16;
    static constexpr double fallbackWindowWidth = 560;
    static constexpr double textHeight = 20;
    static constexpr double minTextHeight = 34;
    static constexpr double bottomGap = 14;
};

// What the margin reads of the window: its width, bottom safe area and text scaling.
struct SnackBarMedia {
    double width = 0;
    double bottomPadding = 0;
    TextScaler textScaler;
};

QMarginsF snackBarMargin(const std::optional<SnackBarMedia>& media, double leftInset);

}  // namespace tolvane
