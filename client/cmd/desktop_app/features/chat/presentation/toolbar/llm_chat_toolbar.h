#pragma once

// The bar across the top of the conversation column: the sidebar toggle, the thread's title, the
// save button, the optional way to the run workspace, the quick actions and the thread menu. It
// keeps no state: it shows what the project, provider list and message list hold, and hands every
// action to the chat controller or to its owner.
//
//   auto* bar = new LLMChatToolbar(scope, controller, [&router] { router.go("/settings"); });
//   bar->setSidebarShown(true);
//   connect(bar, &LLMChatToolbar::toggleSidebarRequested, page, &Page::toggleSidebar);

#include "core/state/subscription.h"

#include <QWidget>

#include <functional>

class QScrollArea;
class QToolButton;

namespace tolvane {

class LLMChatController;
class ProviderContainer;
class ProviderSummary;
class SaveResultButton;
class SessionTitle;

// The toolbar's pieces that other views build, handed on from ChatPageParts; any left empty is
// left out of the bar.
struct ChatToolbarParts {
    // The workspace settings button, first among the quick actions while the bar is compact.
    std::function<QWidget*(ProviderContainer& scope)> workspaceSettings;
    // The read-aloud button among the quick actions.
    std::function<QWidget*(ProviderContainer& scope, QWidget* parent)> readAloud;
    // The project files button among the quick actions, built for the bar's width at the time; a
    // button with a `compact` property takes the bar's later forms through it.
    std::function<QWidget*(ProviderContainer& scope, bool compact)> projectFiles;
    // The thread menu at the bar's right end, acting through the page's controller.
    std::function<QWidget*(ProviderContainer& scope, LLMChatController& controller)> menu;
};

class LLMChatToolbar : public QWidget {
    Q_OBJECT
public:
    LLMChatToolbar(ProviderContainer& scope, LLMChatController& controller, std::function<void()> openSettings,
        ChatToolbarParts parts = {}, QWidget* parent = nullptr);

    void setSidebarShown(bool shown);
    // Without a handler the toolbar has no run workspace button.
    void setOpenRunWorkspace(std::function<void()> open);

    bool isCompact() const { return compact_; }
    QToolButton* sidebarToggle() const { return sidebarToggle_; }
    SessionTitle* sessionTitle() const { return title_; }
    ProviderSummary* providerSummary() const { return providers_; }
    // The thread menu, if the bar was given one.
    QWidget* menu() const { return menu_; }

signals:
    void toggleSidebarRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void buildQuickActions();
    void syncProject();
    void syncProviders();
    void syncSaveButton();
    void applyWidth();
    void applyForm();
    void fitActions();
    double besideActionsWidth() const;
    void fitActionsHeight(bool scrolls);

    ProviderContainer& scope_;
    ChatToolbarParts parts_;
    QToolButton* sidebarToggle_;
    SessionTitle* title_;
    SaveResultButton* save_;
    QToolButton* openRunWorkspace_;
    QScrollArea* actions_;
    // The scrolling group's content: the provider summary, then the quick actions of the width.
    QWidget* quick_;
    ProviderSummary* providers_;
    QWidget* workspaceSettings_ = nullptr;
    QWidget* wideGap_ = nullptr;
    QWidget* projectFiles_ = nullptr;
    QWidget* menu_ = nullptr;
    std::function<void()> onOpenRunWorkspace_;
    bool compact_ = false;
    bool sidebarShown_ = true;
    Subscription projectSubscription_, providerSubscription_, messageSubscription_;
};

} // namespace tolvane
