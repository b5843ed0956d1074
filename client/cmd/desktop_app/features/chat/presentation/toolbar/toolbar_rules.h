#pragma once

// The chat toolbar's width rules, apart from the widgets so they read as numbers.

namespace tolvane {

struct ChatToolbarMetrics {
    static constexpr int horizontalPadding = 12;
    static constexpr int verticalPadding = 8;
    static constexpr int gap = 8;
    // The bar's own width (padding included) below which it is compact.
    static constexpr double compactBelow = 900;
    static constexpr double actionsWidthFactor = 0.48;
    static constexpr double actionsMinWidth = 152;
    static constexpr double compactActionsMaxWidth = 260;
    static constexpr double wideActionsMaxWidth = 520;
};

// `innerWidth` is the width inside the bar's padding.
bool isCompactToolbar(double innerWidth);
// How wide the quick-action group may grow.
double quickActionsMaxWidth(double innerWidth, bool compact);

} // namespace tolvane
