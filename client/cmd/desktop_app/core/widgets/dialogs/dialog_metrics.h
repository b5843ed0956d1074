#pragma once

// Sizes shared by every dialog.

namespace tolvane {

struct DialogMetrics {
    static constexpr double insetHorizontal = 20;  // from the window's left and right edges
    static constexpr double insetVertical = 24;    // from the window's top and bottom edges
    static constexpr double padding = 24;          // inside the dialog's surface
    static constexpr double titleGap = 16;
    static constexpr double actionSpacing = 8;
    static constexpr double appDialogRadius = 16;  // the shape AppDialog's dialogs pass
    static constexpr double barrierOpacity = 0.54;
    static constexpr double messagePreferredHeight = 320;
    static constexpr double messageTrailingSpace = 4;
    static constexpr double namedDangerPreferredHeight = 360;
    static constexpr double namedDangerFieldGap = 12;
};

// A body height limit that follows the window height: window height − 180 clamped to
// [min, preferred] when that exceeds min, else min.
double responsiveDialogMaxHeight(double windowHeight, double min = 260, double preferred = 480);

}  // namespace tolvane
