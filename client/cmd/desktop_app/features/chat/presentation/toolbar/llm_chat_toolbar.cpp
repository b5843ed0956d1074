/*
 * Lays the chat toolbar out in one row and keeps it in step with the current project, the provider
 * list and the message list. Each subscription calls sync methods that read the providers afresh
 * and pass the result to child widgets. A width change goes through applyWidth(), which picks the
 * compact or wide form, and on to fitActions(), which sizes the scrolling group of quick actions.
 * These widgets are built once, so buildQuickActions() must run before applyForm(), which uses
 * wideGap_ unchecked.
 */
#include "features/chat/presentation/toolbar/llm_chat_toolbar.h"

#include "core/widgets/layout/scroll_tab_stop.h"
#include "features/chat/controller/conversation_wiring.h"
#include "features/chat/controller/llm_chat_controller.h"
#include "features/chat/presentation/toolbar/provider_summary.h"
#include "features/chat/presentation/toolbar/save_result_button.h"
#include "features/chat/presentation/toolbar/session_title.h"
#include "features/chat/presentation/toolbar/toolbar_rules.h"
#include "features/chat/state/current_message_snapshot.h"
#include "features/chat/state/message_list_providers.h"
#include "features/chat/presentation/toolbar/computer_button.h"
#include "features/model_providers/data/provider_list_providers.h"
#include "features/chat/projects/project_providers.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/theme/theme_context.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace tolvane {

LLMChatToolbar::LLMChatToolbar(ProviderContainer& scope, LLMChatController& controller,
    std::function<void()> openSettings, ChatToolbarParts parts, QWidget* parent)
    : QWidget(parent), scope_(scope), parts_(std::move(parts)),
      sidebarToggle_(appIconButton(IconButtonVariant::standard, QStringLiteral("menu_open"),
          tolvane::tr(QStringLiteral("llm.hide_projects")), QStringLiteral("llm_task_sidebar_toggle"))),
      title_(new SessionTitle), save_(new SaveResultButton),
      openRunWorkspace_(appIconButton(IconButtonVariant::standard, QStringLiteral("view_sidebar"),
          tolvane::tr(QStringLiteral("llm.run_workspace.title"), QStringLiteral("执行工作区")),
          QStringLiteral("llm_open_run_workspace"))),
      actions_(new QScrollArea), quick_(new QWidget), providers_(new ProviderSummary(controller, std::move(openSettings)))
{
    setObjectName(QStringLiteral("llm_chat_toolbar"));
    auto* row = new QHBoxLayout(this);
    // The extra pixel at the bottom keeps the row clear of the divider line that paintEvent()
    // draws there.
    row->setContentsMargins(ChatToolbarMetrics::horizontalPadding, ChatToolbarMetrics::verticalPadding,
        ChatToolbarMetrics::horizontalPadding, ChatToolbarMetrics::verticalPadding + 1);
    row->setSpacing(0);
    row->addWidget(sidebarToggle_);
    row->addSpacing(ChatToolbarMetrics::gap);
    row->addWidget(title_, 1);
    row->addSpacing(ChatToolbarMetrics::gap);
    row->addWidget(save_);
    row->addWidget(openRunWorkspace_);
    // Stays hidden until setOpenRunWorkspace() brings a handler.
    openRunWorkspace_->hide();
    row->addSpacing(ChatToolbarMetrics::gap);

    actions_->setObjectName(QStringLiteral("llm_toolbar_actions_viewport"));
    followContentForTabStop(actions_);
    actions_->setFrameShape(QFrame::NoFrame);
    actions_->setWidgetResizable(true);
    actions_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    actions_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    actions_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* quickRow = rowLayout(quick_, {0, 0, 0, 0}, 0);
    quickRow->addWidget(providers_);
    buildQuickActions();
    // No width has been judged yet and compact_ is still false, so the wide form is applied first;
    // applyWidth() corrects it below.
    applyForm();
    actions_->setWidget(quick_);
    // The actions may grow or shrink after they were fitted (a provider's name arrives, a button
    // changes its form): the group follows, and its bar comes or goes with the scroll range.
    quick_->installEventFilter(this);
    // Passing false leaves the decision to the bar's own maximum, which has just changed.
    connect(actions_->horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this] { fitActionsHeight(false); });
    row->addWidget(actions_);
    if (parts_.menu) {
        menu_ = parts_.menu(scope, controller);
        if (menu_)
            row->addWidget(menu_);
    }

    connect(sidebarToggle_, &QToolButton::clicked, this, &LLMChatToolbar::toggleSidebarRequested);
    connect(openRunWorkspace_, &QToolButton::clicked, this, [this] {
        if (onOpenRunWorkspace_)
            onOpenRunWorkspace_();
    });
    // The click handler does nothing once the controller is gone.
    QPointer<LLMChatController> target(&controller);
    connect(save_, &QPushButton::clicked, this, [target] {
        if (target)
            launchGuarded(target->handleMenuAction(QStringLiteral("export")));
    });

    // The provider summary and the save button depend on the current project too, so a switch
    // refreshes them along with the title.
    projectSubscription_ = scope_.listen(currentProjectProvider, this, [this] {
        syncProject();
        syncProviders();
        syncSaveButton();
    });
    providerSubscription_ = scope_.listen(llmProviderListProvider, this, [this] { syncProviders(); });
    messageSubscription_ = scope_.listen(messageListProvider, this, [this] { syncSaveButton(); });
    applyWidth();
    syncProject();
    syncProviders();
    syncSaveButton();
}

void LLMChatToolbar::setSidebarShown(bool shown)
{
    sidebarShown_ = shown;
    // The button's text is an icon name, so the accessible name has to carry the readable label.
    sidebarToggle_->setText(shown ? QStringLiteral("menu_open") : QStringLiteral("menu"));
    const QString tip = shown ? tolvane::tr(QStringLiteral("llm.hide_projects")) : tolvane::tr(QStringLiteral("llm.show_projects"));
    sidebarToggle_->setToolTip(tip);
    sidebarToggle_->setAccessibleName(tip);
}

void LLMChatToolbar::setOpenRunWorkspace(std::function<void()> open)
{
    // The page passes a new handler on each relayout. Only gaining or losing the button changes
    // the room left for the actions, so only then are they fitted again.
    const bool had = bool(onOpenRunWorkspace_);
    onOpenRunWorkspace_ = std::move(open);
    openRunWorkspace_->setVisible(bool(onOpenRunWorkspace_));
    if (had != bool(onOpenRunWorkspace_))
        fitActions();
}

void LLMChatToolbar::syncProject()
{
    title_->setProject(scope_.read(currentProjectProvider).state());
}

void LLMChatToolbar::syncProviders()
{
    providers_->setState(scope_.read(llmProviderListProvider).state(), scope_.read(currentProjectProvider).project());
    // A changed summary may need another width.
    fitActions();
}

void LLMChatToolbar::fitActions()
{
    // The sizes are settled from the inside out, so that the hint read below reflects the
    // summary's present content.
    providers_->adjustSize();
    quick_->adjustSize();
    const QSize content = quick_->sizeHint();
    const double inner = width() - 2 * ChatToolbarMetrics::horizontalPadding;
    const int shown = int(quickActionsWidth(inner, compact_, content.width(), besideActionsWidth()));
    actions_->setFixedWidth(shown);
    // Content 400 wide shown in 300 has to scroll and gets room for the bar; shown in 400 it does
    // not.
    fitActionsHeight(shown < content.width());
}

// What the row holds besides the quick actions and the title, as its layout gives them room: the
// buttons at either end (hidden ones none) and the gaps.
double LLMChatToolbar::besideActionsWidth() const
{
    double width = 0;
    const QLayout* row = layout();
    for (int i = 0; i < row->count(); ++i) {
        QLayoutItem* item = row->itemAt(i);
        // Spacers have no widget, so they pass this test and their gaps are counted.
        if (item->widget() != title_ && item->widget() != actions_)
            width += item->sizeHint().width();
    }
    return width;
}

// A row that scrolls shows its bar below the actions, not over their lower edge.
void LLMChatToolbar::fitActionsHeight(bool scrolls)
{
    const QScrollBar* bar = actions_->horizontalScrollBar();
    // `scrolls` covers the moment when the new width is known but the bar's range has not followed
    // yet. With actions 32 high and a bar of 10, the group is 42 high while it scrolls and 32
    // otherwise.
    const int room = scrolls || bar->maximum() > 0 ? bar->sizeHint().height() : 0;
    actions_->setFixedHeight(quick_->sizeHint().height() + room);
}

void LLMChatToolbar::syncSaveButton()
{
    const auto snapshot = CurrentMessageSnapshot::of(
        scope_.read(messageListProvider), conversationScopeOf(scope_.read(currentProjectProvider).project()));
    // Without a snapshot for the current conversation there is nothing to save, so the button is
    // disabled.
    save_->setEnabled(snapshot && snapshot->hasCompletedAssistantAnswer());
}

void LLMChatToolbar::applyWidth()
{
    const double inner = width() - 2 * ChatToolbarMetrics::horizontalPadding;
    const bool compact = isCompactToolbar(inner);
    // The second test catches a save button whose look differs from the wanted form although
    // compact_ has not changed: an empty text is taken as the compact look.
    if (compact != compact_ || save_->text().isEmpty() != compact) {
        compact_ = compact;
        applyForm();
    }
    fitActions();
}

// The actions are built once and take the bar's form in place: a width change comes as a resize,
// which is no place to delete and build widgets.
void LLMChatToolbar::buildQuickActions()
{
    // Relies on the constructor having given quick_ its row layout already.
    auto* row = static_cast<QHBoxLayout*>(quick_->layout());
    if (parts_.workspaceSettings) {
        workspaceSettings_ = parts_.workspaceSettings(scope_);
        if (workspaceSettings_)
            row->addWidget(workspaceSettings_);
    }
    // A widget rather than layout spacing, because applyForm() has to hide the gap in the compact
    // form.
    wideGap_ = new QWidget;
    wideGap_->setFixedWidth(ChatToolbarMetrics::gap);
    row->addWidget(wideGap_);
    if (parts_.readAloud) {
        if (QWidget* readAloud = parts_.readAloud(scope_, nullptr))
            row->addWidget(readAloud);
    }
    row->addWidget(new ComputerButton(scope_));
    if (parts_.projectFiles) {
        // compact_ still has its initial value here, so the button starts in the wide form and
        // takes later ones in applyForm().
        projectFiles_ = parts_.projectFiles(scope_, compact_);
        if (projectFiles_)
            row->addWidget(projectFiles_);
    }
}

void LLMChatToolbar::applyForm()
{
    save_->setCompact(compact_);
    providers_->setCompact(compact_);
    // The workspace settings stand among the actions of a compact bar only.
    if (workspaceSettings_)
        workspaceSettings_->setVisible(compact_);
    wideGap_->setVisible(!compact_);
    // Only a declared property is set; on other buttons setProperty() would merely add a dynamic
    // property that nothing here reads.
    if (projectFiles_ && projectFiles_->metaObject()->indexOfProperty("compact") >= 0)
        projectFiles_->setProperty("compact", compact_);
}

bool LLMChatToolbar::eventFilter(QObject* watched, QEvent* event)
{
    // Qt sends LayoutRequest to quick_ when something in its layout changes size or visibility.
    // The event is only observed and still reaches quick_.
    if (watched == quick_ && event->type() == QEvent::LayoutRequest)
        fitActions();
    return QWidget::eventFilter(watched, event);
}

void LLMChatToolbar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    applyWidth();
}

void LLMChatToolbar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // One pixel along the lower edge: at a height of 48 the line is drawn at y = 47.
    painter.fillRect(QRect(0, height() - 1, width(), 1), themeOf(this).components.divider.color);
}

} // namespace tolvane
