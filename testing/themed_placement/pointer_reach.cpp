/*
 * Looks up the widget childAt finds in the window at a target's middle, then either compares it
 * with the target or clicks it. Both take the point from one helper, so they agree on where the
 * middle lies. A separate builder puts a page beside a fixed-width widget.
 */
#include "testing/themed_placement/pointer_reach.h"

#include <QHBoxLayout>
#include <QTest>
#include <QWidget>

namespace tolvane::test {

namespace {

QPoint middleInWindow(const QWidget* target)
{
    return target->mapTo(target->window(), target->rect().center());
}

}  // namespace

bool reachable(const QWidget* target)
{
    const QWidget* hit = target->window()->childAt(middleInWindow(target));
    return hit && (hit == target || target->isAncestorOf(hit));
}

bool clickWhereShown(const QWidget* target)
{
    QWidget* window = target->window();
    const QPoint at = middleInWindow(target);
    QWidget* hit = window->childAt(at);
    if (!hit)
        return false;
    // Mapped again, as mouseClick takes the point in the coordinates of the widget that gets the
    // press.
    QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(window, at));
    return true;
}

QWidget* besideAppSidebar(QWidget* page, int width, QWidget** appSidebar)
{
    // Made without a parent, so the caller owns the row and, through it, the page and the sidebar.
    auto* view = new QWidget;
    auto* row = new QHBoxLayout(view);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* sidebar = new QWidget;
    sidebar->setFixedWidth(width);
    row->addWidget(sidebar);
    row->addWidget(page, 1);
    if (appSidebar)
        *appSidebar = sidebar;
    return view;
}

}  // namespace tolvane::test
