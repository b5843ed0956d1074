#pragma once

// The frame of the routed screens: the navigation sidebar, its resize handle (or a thin divider
// while collapsed) and the rounded content panel with the top bar above the branch pages; the
// status bar runs along the bottom. The page owns the sidebar width (200..400, 240 at start,
// never stored) and publishes how far the content starts from the window's left edge.
//
//   auto* page = new ShellPage(scope, navigation, shell.branches);

#include "core/state/provider_container.h"
#include "core/state/subscription.h"
#include "features/shell/presentation/models/shell_navigation.h"

#include <QWidget>

namespace tolvane {

class AppStatusBar;
class AppTopBar;
class NavigationSidebar;
class SidebarResizeHandle;

class ShellPage : public QWidget {
    Q_OBJECT
public:
    // `content` is the navigation shell's page stack; the page takes it over.
    ShellPage(ProviderContainer& scope, ShellNavigation& navigation, QWidget* content,
              QWidget* parent = nullptr);

    double sidebarWidth() const { return sidebarWidth_; }
    // Clamps to 200..400 and re-lays the page.
    void setSidebarWidth(double width);
    bool expanded() const { return expanded_; }

    NavigationSidebar* sidebar() const { return sidebar_; }
    SidebarResizeHandle* resizeHandle() const { return handle_; }
    AppTopBar* topBar() const { return topBar_; }
    AppStatusBar* statusBar() const { return statusBar_; }
    QWidget* contentColumn() const { return column_; }

    // Re-reads the expanded choice, the window width and the location.
    void sync();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Tab reads the shell as it stands: the sidebar, the top bar, the page, the status bar, then
    // what the window shows beside the shell.
    bool focusNextPrevChild(bool next) override;

private:
    void publishInset();
    // One Tab step from the window's focused widget, which may stand beside the shell.
    bool walkTab(bool next);

    ProviderContainer& scope_;
    ShellNavigation& navigation_;
    NavigationSidebar* sidebar_;
    SidebarResizeHandle* handle_;
    QWidget* divider_;
    QWidget* panel_;
    QWidget* column_;
    AppTopBar* topBar_;
    AppStatusBar* statusBar_;
    QWidget* content_;
    Subscription expandedSubscription_;
    double sidebarWidth_;
    bool expanded_ = true;
    // Until the page is first on screen the sidebar takes its place without animating.
    bool shown_ = false;
};

}  // namespace tolvane
