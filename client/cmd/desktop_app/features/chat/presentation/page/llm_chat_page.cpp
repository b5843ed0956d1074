/*
 * Builds the chat screen once, then moves the same widgets between places as width and state
 * change. Factories in parts_ create the areas, and frames or overlays hold them. relayout() asks
 * arrangeChatPage for an arrangement, keeps it in layout_ and applies it to the frames, overlays
 * and toolbar. Resizes, the first show, the inline sidebar toggle, the guide's dismissal and
 * changes of workspace activity or files visibility all lead there. Sidebar and run workspace are
 * handed to an overlay before it opens and return to their frames in its closed handler. Frames,
 * overlays and toolbar must exist before the first relayout(), which uses them unchecked.
 */
#include "features/chat/presentation/page/llm_chat_page.h"

#include "features/chat/controller/composer_run_choices.h"
#include "features/chat/controller/conversation_wiring.h"
#include "features/chat/controller/llm_chat_controller.h"
#include "features/chat/controller/reconnect_recovery.h"
#include "features/chat/presentation/page/chat_page_overlay.h"
#include "features/chat/presentation/page/chat_page_side_frame.h"
#include "features/chat/presentation/toolbar/llm_chat_toolbar.h"
#include "features/chat/projects/current_project_notifier.h"
#include "features/chat/projects/project_providers.h"
#include "features/chat/state/project_files_visibility.h"
#include "features/model_providers/data/provider_list_providers.h"
#include "features/chat/state/run_workspace_activity.h"
#include "features/chat/state/run_workspace_opener.h"

#include "core/i18n/tr.h"
#include "core/layout/app_layout_constraints.h"
#include "core/state/provider_container.h"
#include "core/widgets/layout/adaptive_side_panel.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/cards/feature_guide_card.h"
#include "core/widgets/theme/theme_surface.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {
constexpr int kGuideMargin = 16;
// Caps the files strip under the composer, so that a long file list cannot squeeze the messages
// out of the column.
constexpr int kStackedFilesMaxHeight = 180;
} // namespace

// Members initialise in the order the class declares them: parts_ is filled before controller_ is
// made from it (the parameter has been moved from by then), and wiring_ is held before the
// controller exists. The controller factory gets a page whose widgets are not built yet.
LLMChatPage::LLMChatPage(ProviderContainer& scope, ChatPageParts parts, Go go, QString prompt, QWidget* parent)
    : QWidget(parent), scope_(scope), parts_(std::move(parts)), go_(std::move(go)), prompt_(std::move(prompt)),
      wiring_(scope.read(conversationWiringProvider)), controller_(parts_.controller(scope, this))
{
    setObjectName(QStringLiteral("llm_chat_page"));
    fillWithThemeSurface(this);
    // The areas shown at a width fit it (narrow widths drop the side areas), so the sum of every
    // area's minimum must not hold the window wide.
    setMinimumSize(1, 1);
    auto* row = rowLayout(this, {0, 0, 0, 0}, 0);

    sidebarFrame_ = new ChatPageSideFrame(Qt::RightEdge, QStringLiteral("llm_task_sidebar"));
    sidebar_ = parts_.sidebar(scope, sidebarFrame_);
    sidebarFrame_->hold(sidebar_);
    row->addWidget(sidebarFrame_);

    // Has the page as parent before any factory runs, so promptOf(conversation) can climb to this
    // page and find prompt_ while the composer is being built.
    auto* conversation = new QWidget(this);
    conversation->setObjectName(QStringLiteral("llm_conversation_column"));
    column_ = columnLayout(conversation, {0, 0, 0, 0}, 0);
    const QPointer<LLMChatPage> self(this);
    // The callback does nothing once the page is gone or when no navigation function was given.
    toolbar_ = new LLMChatToolbar(scope, *controller_, [self] {
        if (self && self->go_)
            self->go_(QStringLiteral("/settings"));
    }, ChatToolbarParts{.workspaceSettings = parts_.workspaceSettingsButton, .readAloud = parts_.readAloud,
           .projectFiles = parts_.projectFilesButton, .menu = parts_.toolbarMenu});
    column_->addWidget(toolbar_);
    if (parts_.breadcrumb) {
        // A factory that is set may still return null; the column then gets no entry.
        if (QWidget* breadcrumb = parts_.breadcrumb(scope, conversation))
            column_->addWidget(breadcrumb);
    }
    messageList_ = parts_.messageList(scope, conversation);
    // Stretch 1 gives the message list the column's spare height; the other entries have none.
    column_->addWidget(messageList_, 1);
    // Where the run workspace sheet stands while it is only its header: above the composer.
    auto* sheetStrip = new QWidget(conversation);
    sheetStrip->setObjectName(QStringLiteral("llm_run_workspace_strip_slot"));
    column_->addWidget(sheetStrip);
    composer_ = parts_.composer(scope, conversation);
    column_->addWidget(composer_);
    row->addWidget(conversation, 1);

    runWorkspaceFrame_ = new ChatPageSideFrame(Qt::LeftEdge, QStringLiteral("llm_run_workspace_panel"));
    runWorkspace_ = parts_.runWorkspace(scope, runWorkspaceFrame_);
    runWorkspaceFrame_->hold(runWorkspace_);
    row->addWidget(runWorkspaceFrame_);

    // The scope and both frames are made together or not at all. placeProjectFiles() relies on
    // this: it checks projectFiles_ alone before using either frame.
    if (parts_.projectFiles) {
        filesBesideFrame_ = new ChatPageSideFrame(Qt::LeftEdge, QStringLiteral("llm_project_files_panel"));
        row->addWidget(filesBesideFrame_);
        filesBelowFrame_ = new ChatPageSideFrame(Qt::TopEdge, QStringLiteral("llm_project_files_strip"));
        filesBelowFrame_->setMaximumHeight(kStackedFilesMaxHeight);
        column_->addWidget(filesBelowFrame_);
        // The scope tells the panel whether it stands beside the conversation or below it.
        projectFiles_ = new AdaptiveSidePanelScope(parts_.projectFiles(scope, this), std::nullopt, std::nullopt);
        filesBesideFrame_->hold(projectFiles_);
        filesSubscription_ = scope_.listen(chatProjectFilesVisibleProvider, this, [this] { relayout(); });
    }

    drawer_ = new ChatPageOverlay(ChatPageOverlay::Edge::left, this);
    sheet_ = new ChatPageOverlay(ChatPageOverlay::Edge::bottom, this);
    sheet_->setStripSlot(sheetStrip);
    // The sidebar goes back to its frame first; then the focus lands on the button that opens the
    // drawer, rather than staying with a widget that has just moved.
    connect(drawer_, &ChatPageOverlay::closed, this, [this] {
        placeSidebar(false);
        toolbar_->sidebarToggle()->setFocus(Qt::PopupFocusReason);
    });
    connect(sheet_, &ChatPageOverlay::closed, this, [this] { placeRunWorkspace(false); });
    connect(toolbar_, &LLMChatToolbar::toggleSidebarRequested, this, &LLMChatPage::toggleSidebar);

    activitySubscription_ = scope_.listen(runWorkspaceActivityProvider, this, [this] { relayout(); });
    // A waiting answer leads to the workspace when it is out of sight.
    connect(&scope_.read(runWorkspaceOpenerProvider), &RunWorkspaceOpener::openRequested, this, [this] {
        if (layout_.showRunWorkspace && !layout_.inlineRunWorkspace)
            openRunWorkspaceSheet();
    });
    // A rebuilt message list (a retried load, a recovery) gets a wiring of its own: hold that one.
    wiringSubscription_ = scope_.listen(conversationWiringProvider, this,
        [this] { wiring_ = scope_.read(conversationWiringProvider); });
    new ReconnectRecovery(scope_, this);
    new ComposerRunChoices(scope_, parts_.runStart ? parts_.runStart(scope_) : RunStartSources{}, this);
    // The page may not have its final width yet, so this arrangement is provisional; resizeEvent()
    // and the first showEvent() repeat it.
    relayout();
}

// After this body the members go in reverse order: the subscriptions first, later controller_,
// then wiring_. The remaining child widgets go last, in the QWidget destructor.
LLMChatPage::~LLMChatPage()
{
    // The toolbar acts through the controller, which as a member goes before the children.
    delete toolbar_;
    // The opener's state is left as it is: each page sets it with its layout, and a change told
    // now would have the message list, still a child, build its answers again under a window
    // that is being taken down.
}

QString LLMChatPage::promptOf(const QWidget* inside)
{
    // The walk starts at `inside` itself, so a page passed directly gives its own prompt, and with
    // nested pages the nearest one wins. Null skips the loop.
    for (const QWidget* widget = inside; widget; widget = widget->parentWidget()) {
        if (const auto* page = qobject_cast<const LLMChatPage*>(widget))
            return page->prompt_;
    }
    return {};
}

// The size of the top-level window, which can be larger than the page; arrangeChatPage gets the
// page's own width separately.
QSizeF LLMChatPage::windowSize() const
{
    return QSizeF(window()->size());
}

// The order matters: overlays that no longer apply are closed before the frames are shown, so
// their content can return first, and the project files come after the run workspace because they
// may hide its frame again.
void LLMChatPage::relayout()
{
    const ChatPageLayout next = arrangeChatPage({
        .pageWidth = double(width()),
        .window = windowSize(),
        .sidebarExpanded = sidebarExpanded_,
        .guideDismissed = guideDismissed_,
        .activity = scope_.read(runWorkspaceActivityProvider).state(),
    });
    layout_ = next;

    // The closed handler calls relayout() again through placeSidebar(false). The drawer must
    // therefore no longer report itself open when it emits closed, or this branch would be entered
    // again.
    if (!layout_.useDrawer && drawer_->isOpen())
        drawer_->close();
    // While the drawer holds the sidebar, the inline frame would be an empty strip.
    sidebarFrame_->setVisible(layout_.showInlineSidebar && !drawer_->isOpen());
    sidebarFrame_->setFixedWidth(int(layout_.sidebarWidth));
    toolbar_->setSidebarShown(layout_.showInlineSidebar);

    if (layout_.inlineRunWorkspace && sheet_->isOpen())
        sheet_->close();
    if (!layout_.showRunWorkspace && sheet_->isOpen())
        sheet_->close();
    runWorkspaceFrame_->setVisible(layout_.inlineRunWorkspace);
    if (layout_.inlineRunWorkspace)
        runWorkspaceFrame_->setFixedWidth(int(layout_.runWorkspaceWidth));
    // The workspace is wanted but has no room beside the conversation. Opener and toolbar button
    // get the same answer; the empty function below removes the button.
    const bool workspaceOnRequest = layout_.showRunWorkspace && !layout_.inlineRunWorkspace;
    scope_.read(runWorkspaceOpenerProvider).setCanOpen(workspaceOnRequest);
    const QPointer<LLMChatPage> self(this);
    toolbar_->setOpenRunWorkspace(workspaceOnRequest
            ? std::function<void()>([self] {
                  if (self)
                      self->openRunWorkspaceSheet();
              })
            : std::function<void()>());

    placeProjectFiles();

    // The card stands in a padded wrapper made by buildGuide(). Hiding the card alone would leave
    // the wrapper's margins as a gap above the messages. Before the first show there is no card.
    if (guide_)
        guide_->parentWidget()->setVisible(layout_.showGuide);
}

void LLMChatPage::placeProjectFiles()
{
    if (!projectFiles_)
        return;
    const bool shown = scope_.read(chatProjectFilesVisibleProvider).state();
    // Only an inline sidebar takes room away. On a page 1000 wide with a 260 sidebar, 740 decides
    // whether the files fit beside the conversation; without it, the full 1000 does.
    const double available = width() - (layout_.showInlineSidebar ? layout_.sidebarWidth : 0);
    const bool beside = AppLayoutConstraints::canUseAdaptiveSidePanel(available);
    filesBesideFrame_->setVisible(shown && beside);
    filesBelowFrame_->setVisible(shown && !beside);
    // With the files hidden, the run workspace frame keeps the visibility relayout() has just
    // given it.
    if (!shown)
        return;
    // The files take the run workspace's place while they are shown.
    runWorkspaceFrame_->setVisible(false);
    ChatPageSideFrame* frame = beside ? filesBesideFrame_ : filesBelowFrame_;
    // Moved only when the side changes, so a resize that keeps the side does not reparent the
    // panel.
    if (projectFiles_->parentWidget() != frame)
        frame->hold(projectFiles_);
    projectFiles_->setAxis(beside ? Qt::Horizontal : Qt::Vertical);
    // Only the side position needs a width, taken from the same `available` as the choice above;
    // the strip below spans the column and has just its height capped.
    if (beside) {
        filesBesideFrame_->setFixedWidth(int(AppLayoutConstraints::proportionalWidth(available,
            ChatPageMetrics::sidePanelFactor, ChatPageMetrics::maxSidePanelWidth, ChatPageMetrics::minSidePanelWidth)));
    }
}

// Only the inline case flips sidebarExpanded_. A user who collapses the sidebar on a wide page,
// narrows it, and opens and closes the drawer finds it still collapsed when the page is wide
// again.
void LLMChatPage::toggleSidebar()
{
    if (!layout_.useDrawer) {
        sidebarExpanded_ = !sidebarExpanded_;
        relayout();
        return;
    }
    placeSidebar(true);
    drawer_->open(layout_.drawerWidth);
}

void LLMChatPage::openRunWorkspaceSheet()
{
    // Asked for from the strip, the whole sheet: the panel leaves the screen for a moment, and a
    // panel back on screen comes expanded.
    if (sheet_->isStrip())
        sheet_->close();
    // Closing the strip gives the panel back to its frame through the closed handler, so the sheet
    // needs it again before opening. This counts on closed being emitted within close().
    placeRunWorkspace(true);
    sheet_->open(ChatPageMetrics::sheetHeightFactor);
}

void LLMChatPage::placeSidebar(bool inDrawer)
{
    if (inDrawer) {
        drawer_->setContent(sidebar_);
        return;
    }
    // Only the way back runs relayout(), which decides whether the refilled frame is shown.
    sidebarFrame_->hold(sidebar_);
    relayout();
}

// Changes only the panel's holder. Whether the frame is visible stays as the last relayout() left
// it.
void LLMChatPage::placeRunWorkspace(bool inSheet)
{
    if (inSheet) {
        sheet_->setContent(runWorkspace_);
        return;
    }
    runWorkspaceFrame_->hold(runWorkspace_);
}

// Needs a current layout_, as the card takes its initial expansion from guideExpanded, and a
// relayout() afterwards to apply showGuide to the new card.
void LLMChatPage::buildGuide()
{
    const QPointer<LLMChatPage> self(this);
    guide_ = new FeatureGuideCard({
        .title = tolvane::tr(QStringLiteral("llm.guide.title")),
        .description = tolvane::tr(QStringLiteral("llm.guide.description")),
        .steps = {
            {tolvane::tr(QStringLiteral("llm.guide.project_title")), tolvane::tr(QStringLiteral("llm.guide.project_description"))},
            {tolvane::tr(QStringLiteral("llm.guide.context_title")), tolvane::tr(QStringLiteral("llm.guide.context_description"))},
            {tolvane::tr(QStringLiteral("llm.guide.task_title")), tolvane::tr(QStringLiteral("llm.guide.task_description"))},
        },
        .expandTooltip = tolvane::tr(QStringLiteral("common.expand"), QStringLiteral("展开")),
        .collapseTooltip = tolvane::tr(QStringLiteral("common.collapse"), QStringLiteral("收起")),
        .onDismiss = [self] {
            if (!self)
                return;
            // The card is not deleted here: the flag goes into the next arrangement, and guide()
            // stays valid.
            self->guideDismissed_ = true;
            self->relayout();
        },
        .dismissTooltip = tolvane::tr(QStringLiteral("common.close"), QStringLiteral("关闭")),
        .initiallyExpanded = layout_.guideExpanded,
        .key = QStringLiteral("llm_workspace_guide"),
    });
    auto* padded = new QWidget;
    auto* box = columnLayout(padded, {kGuideMargin, kGuideMargin, kGuideMargin, 0});
    box->addWidget(guide_);
    // Right above the messages: the toolbar and the breadcrumb stay on top.
    column_->insertWidget(column_->indexOf(messageList_), padded);
}

void LLMChatPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void LLMChatPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A page that is hidden and shown again must not get a second guide card.
    if (shownOnce_)
        return;
    shownOnce_ = true;
    // Run twice on purpose: this pass settles guideExpanded for the card, the one after
    // buildGuide() sets the card's visibility.
    relayout();
    buildGuide();
    relayout();
    // After the first frame: the toolbar's provider list is read afresh.
    const QPointer<LLMChatPage> self(this);
    QMetaObject::invokeMethod(this, [self] {
        if (self)
            self->scope_.invalidate(llmProviderListProvider);
    }, Qt::QueuedConnection);
}

QCoro::Task<void> LLMChatPage::composeAfter(QCoro::Task<void> making)
{
    const auto threadNow = [this] {
        const ChatProject* current = scope_.read(currentProjectProvider).project();
        return current ? current->threadId : QString();
    };
    QPointer<LLMChatPage> self(this);
    const QString before = threadNow();
    co_await std::move(making);
    // `self` is tested first because threadNow() reads through the page, which may have gone
    // during the wait. Going from no project to thread "t1" compares "" with "t1" and moves the
    // focus; an unchanged thread leaves it alone.
    if (self && threadNow() != before && self->composer_)
        self->composer_->setFocus(Qt::OtherFocusReason);
}

} // namespace tolvane
