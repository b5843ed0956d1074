#pragma once

// Width rules shared by every screen: breakpoints, dialog and side-panel widths, page paddings and
// grid columns. Pure functions of a width in logical pixels; nothing here reads a window.

#include <QMarginsF>

namespace tolvane {

// The three breakpoints; the threshold value itself belongs to the upper band.
struct Breakpoints {
    static constexpr double compactBelow = 600;
    static constexpr double mediumOrWiderFrom = 900;
    static constexpr double wideFrom = 1200;

    static bool isCompact(double width) { return width < compactBelow; }
    static bool isMediumOrWider(double width) { return width >= mediumOrWiderFrom; }
    static bool isWide(double width) { return width >= wideFrom; }
};

class AppLayoutConstraints {
public:
    AppLayoutConstraints() = delete;

    // width × factor clamped to [min, max].
    static double proportionalWidth(double width, double factor, double max, double min);
    static double dialogWidthForWindow(double width);
    static double listSidePanelWidth(double width);
    static double toolSidePanelWidth(double width, double factor = 0.3, double max = 380,
                                     double min = 300);
    static bool canUseToolSidePanel(double width, double gap = 0, double maxSidePanelWidth = 380,
                                    double minSidePanelWidth = 300,
                                    double sidePanelWidthFactor = 0.3);
    static bool canUseAdaptiveSidePanel(double width, double gap = 0,
                                        double maxSidePanelWidth = 420,
                                        double minPrimaryWidth = 520,
                                        double minSidePanelWidth = 300,
                                        double sidePanelWidthFactor = 0.28);
    static int gridCrossAxisCount(double width, int maxCount = 4, double minTileWidth = 300);
    static QMarginsF pagePadding(double width);
    static QMarginsF setupPagePadding(double width);

    // The main area of a tool page never gets narrower than this beside its panel.
    static constexpr double toolMainAreaMinWidth = 560;
};

// The box-constraints form: reads the maximum width only; an unbounded maximum counts as wide.
struct AppBoxConstraintsX {
    double maxWidth;

    bool isCompact() const { return Breakpoints::isCompact(maxWidth); }
    bool isMediumOrWider() const { return Breakpoints::isMediumOrWider(maxWidth); }
    bool isWide() const { return Breakpoints::isWide(maxWidth); }
    QMarginsF pagePadding() const { return AppLayoutConstraints::pagePadding(maxWidth); }
};

}  // namespace tolvane
