#include "core/router/router_view.h"

#include "core/router/leave_guard.h"
#include "core/router/not_found_page.h"
#include "core/router/opening_control.h"
#include "core/router/page_focus.h"
#include "core/router/page_error_view.h"
#include "core/router/page_transition.h"
#include "core/router/route_pages.h"
#include "core/widgets/layout/box_layout.h"

#include <QLabel>
#include <QSet>
#include <QVBoxLayout>

namespace tolvane {

RouterView::RouterView(AppRouter& router, PageWrapper wrapPage, ShellBuilder buildShell,
                       QWidget* parent)
    : QWidget(parent), router_(router), wrapPage_(std::move(wrapPage)),
      root_(new FrontPageStack(this)), branches_(new FrontPageStack)
{
    setObjectName(QStringLiteral("app_router_view"));
    auto* layout = columnLayout(this, {0, 0, 0, 0});
    layout->addWidget(root_);
    navigation_ = {branches_, [&router](int branch) { router.goBranch(branch); }};
    shell_ = buildShell ? buildShell(navigation_) : buildPlaceholderShell(navigation_);
    root_->addWidget(shell_);
    connect(&router_, &AppRouter::changed, this, &RouterView::sync);
    // Gone where it is already (its sidebar row, its shortcut), the user still comes to the page.
    connect(&router_, &AppRouter::arrived, this, [this] { focusFrontPage(pages_.value(shownEntry_)); });
    // The pages are this view's: the router asks them through it before it drops them.
    router_.setLeaveCheck({
        .holds = [this](quint64 entry) {
            QWidget* page = pages_.value(entry);
            return page != nullptr && leaveHeld({page});
        },
        .ask = [this](quint64 entry) { return askToLeave({QPointer<QWidget>(pages_.value(entry))}); },
    });
    sync();
}

RouterView::~RouterView()
{
    router_.setLeaveCheck({});
}

FrontPageStack* RouterView::branchStack(int branch)
{
    if (!branchStacks_[branch]) {
        branchStacks_[branch] = new FrontPageStack(branches_);
        branchStacks_[branch]->setObjectName(QStringLiteral("branch_%1").arg(branch));
        branches_->addWidget(branchStacks_[branch]);
    }
    return branchStacks_[branch];
}

QWidget* RouterView::buildPage(const RouterEntry& entry)
{
    QWidget* page = nullptr;
    try {
        page = entry.match ? RoutePages::instance().build(*entry.match, router_)
                           : new NotFoundPage(entry.location.toString(), router_);
    } catch (...) {
        page = PageErrorView::forFailure(std::current_exception());
    }
    QWidget* wrapped = wrapPage_ ? wrapPage_(page) : page;
    pages_.insert(entry.id, wrapped);
    return wrapped;
}

QSet<quint64> RouterView::liveEntries() const
{
    QSet<quint64> live;
    for (int branch = 0; branch < kShellBranchCount; ++branch) {
        for (const RouterEntry& entry : router_.branchStack(branch)) {
            live.insert(entry.id);
        }
    }
    if (router_.topLevel()) {
        live.insert(router_.topLevel()->id);
    }
    return live;
}

QList<QWidget*> RouterView::takePagesNotIn(const QSet<quint64>& live)
{
    QList<QWidget*> dropped;
    for (auto it = pages_.begin(); it != pages_.end();) {
        if (!live.contains(it.key())) {
            dropped.append(it.value());
            leftBy_.remove(it.key());
            it = pages_.erase(it);
        } else {
            ++it;
        }
    }
    return dropped;
}

void RouterView::retirePage(QWidget* page)
{
    // A fade still running would go on painting a page nobody sees.
    page->setGraphicsEffect(nullptr);
    for (FrontPageStack* stack : branchStacks_) {
        if (stack != nullptr && stack->contains(page)) {
            stack->removeWidget(page);
            return;
        }
    }
    if (root_->contains(page)) {
        root_->removeWidget(page);
        return;
    }
    page->hide();
    page->deleteLater();
}

void RouterView::sync()
{
    // The dropped pages leave only after the page shown now is in front, so the focus they held
    // moves into it as it does when a page is merely left behind.
    const QList<QWidget*> dropped = takePagesNotIn(liveEntries());
    if (router_.topLevel()) {
        showEntry(*router_.topLevel());
    } else if (!router_.branchStack(router_.currentBranch()).isEmpty()) {
        showEntry(router_.branchStack(router_.currentBranch()).last());
    }
    for (QWidget* page : dropped) {
        retirePage(page);
    }
}

void RouterView::showEntry(const RouterEntry& shown)
{
    if (shown.id != shownEntry_) {
        QWidget* leaving = pages_.value(shownEntry_);
        QWidget* control = openingControl();
        if (leaving != nullptr && control != nullptr && leaving->isAncestorOf(control)) {
            leftBy_.insert(shownEntry_, control);
        }
    }
    const bool opened = !pages_.contains(shown.id);
    QWidget* page = opened ? buildPage(shown) : pages_.value(shown.id);
    if (router_.topLevel()) {
        if (!root_->contains(page)) {
            root_->addWidget(page);
        }
        root_->setCurrentWidget(page);
    } else {
        FrontPageStack* stack = branchStack(router_.currentBranch());
        if (!stack->contains(page)) {
            stack->addWidget(page);
        }
        stack->setCurrentWidget(page);
        branches_->setCurrentWidget(stack);
        root_->setCurrentWidget(shell_);
    }
    if (shown.id != shownEntry_) {
        fadeIn(page, opened ? kPageForwardFadeMs : kPageReverseFadeMs);
        shownEntry_ = shown.id;
        const QPointer<QWidget> leftBy = leftBy_.take(shown.id);
        if (leftBy && leftBy->isVisible() && leftBy->isEnabled() && page->isAncestorOf(leftBy)) {
            leftBy->setFocus(Qt::OtherFocusReason);
        } else {
            focusFrontPage(page, opened ? FrontPage::made : FrontPage::shownBefore);
        }
    }
}

QWidget* buildPlaceholderShell(NavigationShell& shell)
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("app_shell_placeholder"));
    auto* layout = columnLayout(view, {0, 0, 0, 0});
    layout->addWidget(shell.branches, 1);
    return view;
}

}  // namespace tolvane
