#pragma once

// Where the chat page puts its areas for a given size: the task sidebar inline or in a drawer,
// the run workspace beside the conversation or behind a toolbar button, and the guide card.

#include "features/chat/state/run_workspace_activity.h"

#include <QSizeF>

namespace tolvane {

struct ChatPageLayoutInput {
    double pageWidth = 0;
    QSizeF window;
    bool sidebarExpanded = true;
    bool guideDismissed = false;
    RunWorkspaceActivity activity;
};

struct ChatPageLayout {
    // Pages too narrow for the inline sidebar reach it through a drawer instead.
    bool useDrawer = false;
    bool showInlineSidebar = false;
    double sidebarWidth = 0;
    double drawerWidth = 0;
    bool showRunWorkspace = false;
    // Beside the conversation; otherwise the toolbar opens it in a sheet.
    bool inlineRunWorkspace = false;
    double runWorkspaceWidth = 0;
    bool showGuide = false;
    bool guideExpanded = false;

    friend bool operator==(const ChatPageLayout&, const ChatPageLayout&) = default;
};

struct ChatPageMetrics {
    static constexpr double sidebarBreakpoint = 900;
    static constexpr double guideExpandedFrom = 760;
    static constexpr double minPrimaryWidth = 520;
    static constexpr double sidePanelFactor = 0.28;
    static constexpr double minSidePanelWidth = 300;
    static constexpr double maxSidePanelWidth = 420;
    static constexpr double sheetHeightFactor = 0.88;
};

ChatPageLayout arrangeChatPage(const ChatPageLayoutInput& input);

} // namespace tolvane
