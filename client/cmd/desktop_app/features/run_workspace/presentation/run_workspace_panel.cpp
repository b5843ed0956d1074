#include "features/run_workspace/presentation/run_workspace_panel.h"

#include "features/run_workspace/state/run_workspace_collapsed.h"
#include "features/run_workspace/presentation/run_workspace_body.h"
#include "features/run_workspace/state/goal_selection.h"
#include "features/run_workspace/presentation/run_workspace_small_views.h"
#include "features/run_workspace/presentation/common/workspace_glyph.h"
#include "features/run_workspace/state/run_watcher.h"
#include "features/chat/state/run_workspace_activity.h"
#include "features/run_workspace/state/run_workspace_providers.h"

#include "core/i18n/tr.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/layout/divider_line.h"
#include "core/widgets/layout/scroll_tab_stop.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QHideEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// Panels on screen; the shared collapsed flag returns to expanded when the last one leaves it.
int& panelsOnScreen()
{
    static int count = 0;
    return count;
}

} // namespace

RunWorkspacePanel::RunWorkspacePanel(ProviderContainer& scope, RunWorkspaceSections sections, QWidget* parent)
    : QWidget(parent), scope_(scope), hasRoute_(sections.route.hasState)
{
    const std::vector<const ProviderBase*> routeWatched = sections.route.watched;
    setObjectName(QStringLiteral("run_workspace_panel"));
    shown_ = new QWidget(this);
    shown_->setObjectName(QStringLiteral("run_workspace_shown"));
    columnLayout(this, {0, 0, 0, 0}, 0)->addWidget(shown_);
    auto* column = columnLayout(shown_, {0, 0, 0, 0}, 0);
    header_ = buildHeader();
    column->addWidget(header_);
    divider_ = dividerLine();
    divider_->setObjectName(QStringLiteral("run_workspace_divider"));
    column->addWidget(divider_);
    error_ = workspaceError(Follow(this, &RunWorkspacePanel::refreshed), [this] { return errorMessage_; }, [this] { retry(); });
    column->addWidget(error_, 1);
    loading_ = workspaceLoading();
    column->addWidget(loading_, 1);
    scroll_ = new QScrollArea;
    scroll_->setObjectName(QStringLiteral("llm-run-workspace-content"));
    // A stop of the keyboard only while its content overflows with no control in it.
    followContentForTabStop(scroll_);
    bindValue(scroll_, {}, [] { return tolvane::tr(QStringLiteral("llm.run_workspace.title"), QStringLiteral("执行工作区")); },
        &QWidget::setAccessibleName);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    body_ = new RunWorkspaceBody(scope_, std::move(sections));
    scroll_->setWidget(body_);
    column->addWidget(scroll_, 1);
    // Collapsed, the panel is its header and the room below it.
    collapsedGap_ = new QWidget;
    column->addWidget(collapsedGap_, 1);

    std::vector<const ProviderBase*> watched{&currentRunWatcherProvider, &currentRunWorkspaceProvider,
        &currentProjectConceptGraphProvider, &currentRunCostSummaryProvider, &currentProjectRuntimeMetricsProvider,
        &currentProjectMemoryCandidatesProvider, &runWorkspaceCollapsedProvider, &currentRunPlanProvider,
        &currentConnectorActionsProvider};
    for (const ProviderBase* provider : watched)
        subscriptions_.push_back(scope_.listen(*provider, this, [this] { scheduleRefresh(); }));
    for (const ProviderBase* provider : routeWatched)
        subscriptions_.push_back(scope_.listen(*provider, this, [this] { followRouteChange(); }));
    refresh();
}

RunWorkspacePanel::~RunWorkspacePanel()
{
    // The flag is written after the teardown: a watch of a panel still being destroyed (this one,
    // or one beside it in the same window) would hear it now.
    if (onScreen_ && --panelsOnScreen() == 0) {
        scope_.afterTeardown([](ProviderContainer& scope) {
            if (panelsOnScreen() == 0)
                scope.read(runWorkspaceCollapsedProvider).setState(false);
        });
    }
}

void RunWorkspacePanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (onScreen_)
        return;
    onScreen_ = true;
    ++panelsOnScreen();
}

void RunWorkspacePanel::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A minimised window still holds the panel where the user left it.
    if (!event->spontaneous())
        leaveScreen();
}

// A panel taken off the screen (its sheet closed, moved beside the conversation, its page left)
// comes back expanded: a header alone would hide what waits for the user there.
void RunWorkspacePanel::leaveScreen()
{
    if (!onScreen_)
        return;
    onScreen_ = false;
    if (--panelsOnScreen() == 0)
        scope_.read(runWorkspaceCollapsedProvider).setState(false);
}

QSize RunWorkspacePanel::sizeHint() const
{
    return nothing_ ? QSize(0, 0) : QWidget::sizeHint();
}

QSize RunWorkspacePanel::minimumSizeHint() const
{
    return nothing_ ? QSize(0, 0) : QWidget::minimumSizeHint();
}

void RunWorkspacePanel::scheduleRefresh()
{
    if (refreshPending_)
        return;
    refreshPending_ = true;
    const QPointer<RunWorkspacePanel> self(this);
    QMetaObject::invokeMethod(this, [self] {
        if (self)
            self->refresh();
    }, Qt::QueuedConnection);
}

bool RunWorkspacePanel::hasRoute() const
{
    return hasRoute_ && hasRoute_(scope_);
}

// Open routes are read again every 2 s: the route section takes each state in place, the rest of
// the panel is not looked at.
void RunWorkspacePanel::followRouteChange()
{
    if (!refreshPending_ && hasRoute() && !nothing_ && body_->refreshRoute())
        return;
    scheduleRefresh();
}

void RunWorkspacePanel::retry()
{
    // The same views as refreshRunWorkspace, in its order.
    for (const ProviderBase* provider : std::initializer_list<const ProviderBase*>{&currentProjectRunListProvider,
             &currentRunWorkspaceProvider, &currentRunPlanProvider, &currentRunCostSummaryProvider,
             &currentProjectConceptGraphProvider, &currentProjectMemoryCandidatesProvider, &pendingRunApprovalsProvider,
             &currentConnectorActionsProvider, &currentProjectGoalsProvider})
        scope_.invalidate(*provider);
    scheduleRefresh();
}

void RunWorkspacePanel::publishActivity()
{
    const auto& workspace = scope_.read(currentRunWorkspaceProvider).state();
    const bool hasRun = scope_.read(currentRunIdProvider).has_value();
    RunWorkspaceActivity activity;
    activity.hasActivity = !nothing_;
    activity.loading = hasRun && workspace.isLoading() && !workspace.hasValue();
    activity.failed = workspace.hasError();
    activity.routeActivity = hasRoute();
    scope_.read(runWorkspaceActivityProvider).setState(activity);
}

void RunWorkspacePanel::refresh()
{
    refreshPending_ = false;
    scope_.read(currentRunWatcherProvider);   // starts the watch of the current run

    const auto& workspaceState = scope_.read(currentRunWorkspaceProvider).state();
    const RunWorkspace& workspace = scope_.read(currentRunWorkspaceProvider).valueOrEmpty();
    const bool collapsed = scope_.read(runWorkspaceCollapsedProvider).state();
    const bool failed = workspaceState.hasError();
    const bool firstLoad = workspaceState.isLoading() && !workspaceState.hasValue();
    const auto& connectorState = scope_.read(currentConnectorActionsProvider).state();
    const bool routeShown = hasRoute();

    nothing_ = !failed && !firstLoad && !workspace.hasActivity()
        && !scope_.read(currentRunPlanProvider).valueOrEmpty().hasActivity()
        && !scope_.read(currentProjectConceptGraphProvider).valueOrEmpty().hasActivity()
        && scope_.read(currentRunCostSummaryProvider).valueOrEmpty().lines.empty()
        && scope_.read(currentProjectRuntimeMetricsProvider).valueOrEmpty().run_count() < 1
        && scope_.read(currentConnectorActionsProvider).valueOrEmpty().empty() && !connectorState.hasError() && !routeShown
        && scope_.read(currentProjectMemoryCandidatesProvider).valueOrEmpty().empty();

    // What the body shows belongs to the run it was set for: it starts over once the run has
    // nothing to show or its workspace is not read (another task's run, a failed read), so nothing
    // of one task's run stands in the next one's. Collapsed, it is only out of sight.
    const bool hasBody = !nothing_ && !failed && !firstLoad;
    const bool bodyShown = hasBody && !collapsed;
    if (!hasBody)
        body_->startOver();
    errorMessage_ = failed ? publicErrorMessage(workspaceState.error()) : QString();
    statusDot_->setStatus(workspace.run ? workspace.run->status : QString());
    const QString glyph = collapsed ? QStringLiteral("expand_more") : QStringLiteral("expand_less");
    setIconButtonGlyph(collapse_, glyph, collapsed ? tolvane::tr(QStringLiteral("common.expand"), QStringLiteral("展开"))
                                                   : tolvane::tr(QStringLiteral("common.collapse"), QStringLiteral("收起")));
    divider_->setVisible(!collapsed);
    error_->setVisible(!collapsed && failed);
    loading_->setVisible(!collapsed && !failed && firstLoad);
    scroll_->setVisible(bodyShown);
    collapsedGap_->setVisible(collapsed);
    emit refreshed();
    shown_->setVisible(!nothing_);
    if (nothing_) {
        setMaximumHeight(QWIDGETSIZE_MAX);
        updateGeometry();
        publishActivity();
        return;
    }
    // Collapsed, the panel is its header: a sheet holding it shrinks to it, a side frame leaves
    // its surface empty below.
    setMaximumHeight(collapsed ? header_->sizeHint().height() : QWIDGETSIZE_MAX);
    if (bodyShown)
        body_->refresh();
    updateGeometry();
    publishActivity();
}

QWidget* RunWorkspacePanel::buildHeader()
{
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("run_workspace_header"));
    auto* row = rowLayout(header, {RunWorkspaceBody::kInset, 8, 4, 8}, 8);
    row->addWidget(glyphLabel(QStringLiteral("account_tree"), 20, primaryColor()));
    ElidedLabel* title = themedElidedLabel(QString(), 1, styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 700),
                                           QStringLiteral("run_workspace_title"));
    bindText(title, {}, [] { return tolvane::tr(QStringLiteral("llm.run_workspace.title"), QStringLiteral("执行工作区")); });
    row->addWidget(title);
    statusDot_ = new RunStatusDot(QString());
    row->addWidget(statusDot_);
    row->addStretch(1);
    collapse_ = appIconButton(IconButtonVariant::standard, QStringLiteral("expand_less"),
                              tolvane::tr(QStringLiteral("common.collapse"), QStringLiteral("收起")),
                              QStringLiteral("llm-run-workspace-collapse"));
    connect(collapse_, &QToolButton::clicked, this, [this] {
        auto& holder = scope_.read(runWorkspaceCollapsedProvider);
        holder.setState(!holder.state());
    });
    row->addWidget(collapse_);
    return header;
}

void RunWorkspacePanel::paintEvent(QPaintEvent*)
{
    if (nothing_)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), themeOf(this).colorScheme.surface);
}

} // namespace tolvane
