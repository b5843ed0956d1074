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
    // The least the thread's title keeps when the quick actions take more than their share.
    static constexpr double titleMinWidth = 160;
};

// `innerWidth` is the width inside the bar's padding.
bool isCompactToolbar(double innerWidth);
// How wide the quick-action group may grow by its share of the bar.
double quickActionsMaxWidth(double innerWidth, bool compact);
// How wide the group is, given how wide its actions are and what else the row holds (`beside`):
// as wide as the actions while that fits in its share, or past the share as long as the title
// keeps its least width, so that no action stands cut at the group's edge; beyond that it scrolls.
double quickActionsWidth(double innerWidth, bool compact, double actionsWidth, double beside);

} // namespace tolvane
