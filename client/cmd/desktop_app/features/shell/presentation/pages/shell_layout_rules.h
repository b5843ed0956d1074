#pragma once

// The shell page's rules, apart from the widgets: sidebar width bounds and steps, the full-bleed
// routes, the published content inset and when a new inset is worth publishing.

#include <QString>

#include <optional>

namespace tolvane {

struct ShellLayoutRules {
    static constexpr double initialSidebarWidth = 240;
    static constexpr double minSidebarWidth = 200;
    static constexpr double maxSidebarWidth = 400;
    static constexpr double keyboardStep = 8;
    static constexpr double largeKeyboardStep = 24;
    static constexpr int resizeHandleWidth = 16;
    static constexpr int collapsedDividerWidth = 1;
    static constexpr double collapsedSidebarWidth = 80;
    static constexpr int contentMaxWidth = 1200;
    static constexpr double smallestPublishedChange = 0.5;

    static double clampWidth(double width);
    // A stored choice wins; without one the sidebar follows the window (medium or wider).
    static bool isExpanded(std::optional<bool> choice, bool windowMediumOrWider);
    // "/llm", "/meeting" … and every path below them fill the whole content panel.
    static bool isFullBleed(const QString& path);
    static double contentLeftInset(bool expanded, double sidebarWidth);
    static bool shouldPublish(double current, double next);
};

}  // namespace tolvane
