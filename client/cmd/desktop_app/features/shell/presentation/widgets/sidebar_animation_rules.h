#pragma once

// How the sidebar's width, labels and label opacity follow its 220 ms expand animation
// (t = 0 collapsed, t = 1 expanded).

namespace tolvane {

struct SidebarAnimationRules {
    static constexpr int durationMs = 220;
    static constexpr double collapsedWidth = 80;

    static double width(double expandedWidth, double t);
    // Labels appear only past the midpoint between the rail and the expanded width.
    static bool labelsShown(double expandedWidth, double t);
    // Expanding: 0 until t = 0.5, then ease-in to 1. Collapsing: 1 until t = 0.3, then ease-out to 0.
    static double labelOpacity(double t, bool expanding);
};

}  // namespace tolvane
