#include "features/chat/presentation/page/chat_page_layout.h"

#include "core/layout/app_layout_constraints.h"

namespace tolvane {

ChatPageLayout arrangeChatPage(const ChatPageLayoutInput& input)
{
    ChatPageLayout layout;
    // One width decides both: a page too narrow for the inline sidebar reaches it through the
    // drawer, whatever the window around it (the app's own sidebar takes part of a wide window).
    const bool roomForInline = input.pageWidth >= ChatPageMetrics::sidebarBreakpoint;
    layout.useDrawer = !roomForInline;
    layout.drawerWidth = AppLayoutConstraints::listSidePanelWidth(input.pageWidth);
    layout.showInlineSidebar = input.sidebarExpanded && roomForInline;
    layout.sidebarWidth = layout.showInlineSidebar ? AppLayoutConstraints::listSidePanelWidth(input.pageWidth) : 0;

    layout.showRunWorkspace = showsRunWorkspace(input.activity);
    const double conversationWidth = input.pageWidth - layout.sidebarWidth;
    layout.inlineRunWorkspace = layout.showRunWorkspace
        && AppLayoutConstraints::canUseAdaptiveSidePanel(conversationWidth, 0, ChatPageMetrics::maxSidePanelWidth,
            ChatPageMetrics::minPrimaryWidth, ChatPageMetrics::minSidePanelWidth, ChatPageMetrics::sidePanelFactor);
    if (layout.inlineRunWorkspace) {
        layout.runWorkspaceWidth = AppLayoutConstraints::proportionalWidth(conversationWidth,
            ChatPageMetrics::sidePanelFactor, ChatPageMetrics::maxSidePanelWidth, ChatPageMetrics::minSidePanelWidth);
    }
    layout.showGuide = !layout.showRunWorkspace && !input.guideDismissed;
    layout.guideExpanded = input.window.width() >= ChatPageMetrics::guideExpandedFrom
        && input.window.height() >= ChatPageMetrics::guideExpandedFrom;
    return layout;
}

} // namespace tolvane
