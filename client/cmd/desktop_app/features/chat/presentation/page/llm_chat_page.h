#pragma once

// The assistant screen. Three areas: the task sidebar (inline on wide pages, a drawer on narrow
// ones), the conversation column (toolbar, guide card, message list, composer) and the run
// workspace, beside the conversation when there is room and in a sheet behind a toolbar button
// otherwise. Areas built by other views come through ChatPageParts.
//
//   auto* page = new LLMChatPage(scope, defaultChatPageParts(), go, prompt);

#include "features/chat/presentation/page/chat_page_layout.h"
#include "features/chat/presentation/page/chat_page_parts.h"

#include "core/state/subscription.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QHBoxLayout;
class QVBoxLayout;

namespace tolvane {

class AdaptiveSidePanelScope;
class ChatPageOverlay;
class ChatPageSideFrame;
class ConversationWiring;
class FeatureGuideCard;
class LLMChatController;
class LLMChatToolbar;
class ProviderContainer;

class LLMChatPage : public QWidget {
    Q_OBJECT
public:
    using Go = std::function<void(const QString& location)>;

    // `prompt` pre-fills the composer; its factory reads it with promptOf(parent).
    LLMChatPage(ProviderContainer& scope, ChatPageParts parts, Go go, QString prompt = {}, QWidget* parent = nullptr);

    // The prompt of the page `inside` belongs to (a part's parent, say), else empty.
    static QString promptOf(const QWidget* inside);
    ~LLMChatPage() override;

    const QString& prompt() const { return prompt_; }
    const ChatPageLayout& arrangement() const { return layout_; }
    LLMChatController& controller() const { return *controller_; }
    LLMChatToolbar* toolbar() const { return toolbar_; }
    QWidget* sidebar() const { return sidebar_; }
    QWidget* messageList() const { return messageList_; }
    QWidget* composer() const { return composer_; }
    QWidget* runWorkspace() const { return runWorkspace_; }
    FeatureGuideCard* guide() const { return guide_; }
    ChatPageOverlay* drawer() const { return drawer_; }
    ChatPageOverlay* runWorkspaceSheet() const { return sheet_; }

    // Awaits `making` (a new task's creation), then gives the composer the focus when the
    // conversation in front is another one: the user came to type its first turn, and the focus
    // was left on the button pressed.
    QCoro::Task<void> composeAfter(QCoro::Task<void> making);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void relayout();
    void toggleSidebar();
    void openRunWorkspaceSheet();
    void placeSidebar(bool inDrawer);
    void placeRunWorkspace(bool inSheet);
    void placeProjectFiles();
    void buildGuide();
    QSizeF windowSize() const;

    ProviderContainer& scope_;
    ChatPageParts parts_;
    Go go_;
    QString prompt_;
    std::shared_ptr<ConversationWiring> wiring_;
    std::unique_ptr<LLMChatController> controller_;
    ChatPageSideFrame* sidebarFrame_;
    QWidget* sidebar_ = nullptr;
    QVBoxLayout* column_;
    LLMChatToolbar* toolbar_ = nullptr;
    FeatureGuideCard* guide_ = nullptr;
    QWidget* messageList_ = nullptr;
    QWidget* composer_ = nullptr;
    ChatPageSideFrame* runWorkspaceFrame_;
    QWidget* runWorkspace_ = nullptr;
    // The project files panel and the two places it can take.
    AdaptiveSidePanelScope* projectFiles_ = nullptr;
    ChatPageSideFrame* filesBesideFrame_ = nullptr;
    ChatPageSideFrame* filesBelowFrame_ = nullptr;
    ChatPageOverlay* drawer_;
    ChatPageOverlay* sheet_;
    ChatPageLayout layout_;
    bool sidebarExpanded_ = true;
    bool guideDismissed_ = false;
    bool shownOnce_ = false;
    Subscription activitySubscription_;
    Subscription filesSubscription_;
    Subscription wiringSubscription_;
};

} // namespace tolvane
