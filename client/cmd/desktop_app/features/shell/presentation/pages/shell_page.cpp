/*
 * Assembles the shell's regions and keeps them in step through one method, sync. Resizing,
 * showing, a sidebar drag, a changed expanded choice and a changed location all end there; it
 * recomputes the layout from current state and then publishes the content inset. Keyboard focus
 * takes a separate path: walkTab gathers the tab stops region by region at the moment of the key
 * press, so it needs no update when pages change.
 */
#include "features/shell/presentation/pages/shell_page.h"

#include "core/feedback/app_shell_layout_metrics.h"
#include "core/router/kept_focus.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/focus/focus_order.h"
#include "core/widgets/theme/theme_context.h"
#include "features/shell/presentation/pages/content_panel.h"
#include "features/shell/presentation/pages/shell_layout_rules.h"
#include "features/shell/state/nav_expanded_notifier.h"
#include "features/shell/presentation/widgets/app_status_bar.h"
#include "features/shell/presentation/widgets/app_top_bar.h"
#include "features/shell/presentation/widgets/navigation_sidebar.h"
#include "features/shell/presentation/widgets/sidebar_resize_handle.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace tolvane {

namespace {
// Against the spacers' 1 each, so the column takes all width up to its maximum.
constexpr int kColumnStretch = 10000;

class CollapsedDivider : public QWidget {
public:
    CollapsedDivider()
    {
        setObjectName(QStringLiteral("sidebar_collapsed_divider"));
        setFixedWidth(ShellLayoutRules::collapsedDividerWidth);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), appVisual(this).separator);
    }
};
}  // namespace

// The regions are created without a parent and get one when the layouts are attached to the page.
// They must all exist before the subscriptions and the closing sync, which use them without null
// checks. The navigation is kept by reference and has to outlive the page's use of it.
ShellPage::ShellPage(ProviderContainer& scope, ShellNavigation& navigation, QWidget* content,
                     QWidget* parent)
    : QWidget(parent), scope_(scope), navigation_(navigation),
      content_(content), sidebarWidth_(ShellLayoutRules::initialSidebarWidth)
{
    setObjectName(QStringLiteral("shell_page"));
    // The toggle goes to the provider rather than to expanded_, so the sidebar changes through the
    // subscription below.
    sidebar_ = new NavigationSidebar(navigation_, [this](bool current) {
        scope_.read(navExpandedProvider).toggle(current);
    });
    // The handle reads the width on demand and holds no copy that could drift from sidebarWidth_.
    handle_ = new SidebarResizeHandle([this] { return sidebarWidth_; },
                                      [this](double width) { setSidebarWidth(width); });
    divider_ = new CollapsedDivider;
    panel_ = new ContentPanel;
    column_ = new QWidget;
    column_->setObjectName(QStringLiteral("shell_content_column"));
    column_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    topBar_ = new AppTopBar(scope_, navigation_);
    statusBar_ = new AppStatusBar(scope_);

    auto* columnBox = columnLayout(column_, {0, 0, 0, 0}, 0);
    columnBox->addWidget(topBar_);
    columnBox->addWidget(content, 1);

    // The column grows first; past its maximum width the two spacers centre it.
    auto* panelLayout = rowLayout(panel_, {0, 0, 0, 0}, 0);
    panelLayout->addStretch(1);
    panelLayout->addWidget(column_, kColumnStretch);
    panelLayout->addStretch(1);

    auto* row = rowLayout({0, 0, 0, 0}, 0);
    row->addWidget(sidebar_);
    row->addWidget(handle_);
    row->addWidget(divider_);
    row->addWidget(panel_, 1);

    auto* page = columnLayout(this, {0, 0, 0, 0}, 0);
    page->addLayout(row, 1);
    page->addWidget(statusBar_);

    setWindowTabWalk(this, [this](bool next) { return walkTab(next); });
    expandedSubscription_ = scope_.listen(navExpandedProvider, this, [this] { sync(); });
    connect(&navigation_, &ShellNavigation::changed, this, &ShellPage::sync);
    sync();
}

// The clamped width is stored before the handle syncs, because the handle reads it back through
// its callback. A request for 450 is kept as 400.
void ShellPage::setSidebarWidth(double width)
{
    sidebarWidth_ = ShellLayoutRules::clampWidth(width);
    handle_->sync();
    sync();
}

// Can run at any time and as often as needed, since it derives everything from current state.
// expanded_ has to be set first: the sidebar, the handle or divider, and the inset all depend on
// it.
void ShellPage::sync()
{
    expanded_ = ShellLayoutRules::isExpanded(scope_.read(navExpandedProvider).state(),
                                             BreakpointContextX::isMediumOrWider(this));
    sidebar_->setExpandedWidth(sidebarWidth_);
    sidebar_->setExpanded(expanded_, shown_);
    handle_->setVisible(expanded_);
    divider_->setVisible(!expanded_);
    const bool fullBleed = ShellLayoutRules::isFullBleed(navigation_.locationPath());
    // Lifting the maximum lets the column's large stretch take the whole panel; with the cap of
    // 1200 in place, the extra width falls to the spacers on both sides.
    column_->setMaximumWidth(fullBleed ? QWIDGETSIZE_MAX : ShellLayoutRules::contentMaxWidth);
    publishInset();
}

// Compares with the value held by the provider, so repeated syncs that leave the inset alone
// publish nothing. Expanding from 81 to 256 is published; another sync at 256 is not.
void ShellPage::publishInset()
{
    const double inset = ShellLayoutRules::contentLeftInset(expanded_, sidebarWidth_);
    const double current = scope_.read(appShellLayoutMetricsProvider).state().contentLeftInset;
    if (!ShellLayoutRules::shouldPublish(current, inset)) {
        return;
    }
    // Published after the current layout pass, never while it runs.
    QTimer::singleShot(0, this, [this, inset] {
        scope_.read(appShellLayoutMetricsProvider).updateContentLeftInset(inset);
    });
}

void ShellPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    sync();
    // Set after the sync above, so that the first show still passes false to the sidebar and later
    // changes pass true.
    shown_ = true;
}

void ShellPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A new width can cross the medium breakpoint, which flips the sidebar when no choice is
    // stored.
    sync();
}

// The pages come and go under the shell after its bars were built, so the window's focus chain
// has each new page after the status bar. A page orders its own stops; the shell orders its
// regions, and after the status bar the parts its window shows beside it (the voice assistant's
// strip above it), whose Tab comes back here.
bool ShellPage::focusNextPrevChild(bool next)
{
    // Qt's own focus chain takes over when the walk finds no stop to go to.
    return walkTab(next) || QWidget::focusNextPrevChild(next);
}

// The list is rebuilt on each step, so the page now in content_ supplies its current stops. Its
// order is the Tab order, and Backtab walks the same list the other way.
bool ShellPage::walkTab(bool next)
{
    const QList<QWidget*> stops
        = tabStopsBySection({sidebar_, handle_, topBar_, content_, statusBar_}) + tabStopsBeside(this);
    QWidget* to = tabStopAfter(stops, KeptFocus::inWindowOf(this), next);
    if (!to) {
        return false;
    }
    // The reason tells the target which way focus came, which Qt widgets use, for example, to
    // select a line edit's text.
    to->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void ShellPage::paintEvent(QPaintEvent*)
{
    const auto colors = appVisual(this).shellGradientColors();
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    for (int i = 0; i < colors.size(); ++i) {
        // Spreads the colours evenly: three land at 0, 0.5 and 1. A single colour is set at 0,
        // which avoids dividing by zero.
        gradient.setColorAt(colors.size() > 1 ? double(i) / (colors.size() - 1) : 0.0, colors[i]);
    }
    QPainter(this).fillRect(rect(), gradient);
}

}  // namespace tolvane
