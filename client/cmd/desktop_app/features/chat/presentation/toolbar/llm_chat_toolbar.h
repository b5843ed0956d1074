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

#include <QList>
#include <QWidget>

#include <functional>

class QScrollArea;
class QToolButton;

namespace tolvane {

class LLMChatController;
class LLMToolbarMenu;
class ProviderContainer;
class ProviderSummary;
class SaveResultButton;
class SessionTitle;

class LLMChatToolbar : public QWidget {
    Q_OBJECT
public:
    // Builds the read-aloud button among the quick actions (ChatPageParts::readAloud).
    using ActionFactory = std::function<QWidget*(ProviderContainer& scope, QWidget* parent)>;

    LLMChatToolbar(ProviderContainer& scope, LLMChatController& controller, std::function<void()> openSettings,
        ActionFactory readAloud = {}, QWidget* parent = nullptr);

    void setSidebarShown(bool shown);
    // Without a handler the toolbar has no run workspace button.
    void setOpenRunWorkspace(std::function<void()> open);

    bool isCompact() const { return compact_; }
    QToolButton* sidebarToggle() const { return sidebarToggle_; }
    SessionTitle* sessionTitle() const { return title_; }
    ProviderSummary* providerSummary() const { return providers_; }
    LLMToolbarMenu* menu() const { return menu_; }

signals:
    void toggleSidebarRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void buildQuickActions();
    void syncProject();
    void syncProviders();
    void syncSaveButton();
    void applyWidth();
    void fitActions();
    void fitActionsHeight(bool scrolls);

    ProviderContainer& scope_;
    ActionFactory readAloud_;
    QToolButton* sidebarToggle_;
    SessionTitle* title_;
    SaveResultButton* save_;
    QToolButton* openRunWorkspace_;
    QScrollArea* actions_;
    // The scrolling group's content: the provider summary, then the quick actions of the width.
    QWidget* quick_;
    ProviderSummary* providers_;
    QList<QWidget*> quickActions_;
    LLMToolbarMenu* menu_;
    std::function<void()> onOpenRunWorkspace_;
    bool compact_ = false;
    bool sidebarShown_ = true;
    Subscription projectSubscription_, providerSubscription_, messageSubscription_;
};

} // namespace tolvane
