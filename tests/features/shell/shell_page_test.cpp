/*
 * Exercises the assembled shell: sidebar, resize handle, content column, top bar and status bar,
 * with a recorder in place of the router. Tests change the location, a size or a provider, or send
 * input, then read the widgets, the providers or the recorded requests. The sidebar's width and
 * expanded state change at once, but the content inset is published later from the event loop, so
 * events must be processed before it is read.
 */
#include "fake_shell_navigation.h"

#include "core/feedback/app_shell_layout_metrics.h"
#include "core/state/provider_container.h"
#include "core/widgets/focus/focus_order.h"
#include "features/shell/presentation/pages/shell_page.h"
#include "features/shell/state/nav_expanded_notifier.h"
#include "features/shell/state/resource_usage_notifier.h"
#include "features/shell/state/top_bar_credit_balance.h"
#include "features/shell/presentation/widgets/app_status_bar.h"
#include "features/shell/presentation/widgets/app_top_bar.h"
#include "features/shell/presentation/widgets/credit_balance_badge.h"
#include "features/shell/presentation/widgets/navigation_sidebar.h"
#include "features/shell/presentation/widgets/navigation_sidebar_item.h"
#include "features/shell/presentation/widgets/sidebar_resize_handle.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace tolvane;
using tolvane::testing::FakeShellNavigation;

namespace {

class ShellPageTest : public ::testing::Test {
protected:
    // The location is set before the page is built, so the page starts on it without a changed
    // signal. Processing events at the end lets the first layout finish and the first inset be
    // published.
    void open(int width, const QString& path = QStringLiteral("/"), int branch = 0)
    {
        navigation.path = path;
        navigation.branch = branch;
        page = std::make_unique<ShellPage>(scope, navigation, new QWidget);
        page->resize(width, 800);
        page->show();
        QCoreApplication::processEvents();
    }
    double inset() { return scope.read(appShellLayoutMetricsProvider).state().contentLeftInset; }
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(page->resizeHandle(), static_cast<Qt::Key>(key), modifiers);
    }

    // No node agent here: the usage stream never delivers.
    ProviderContainer scope{{resourceUsageStartProvider.overrideWithValue(
        [](auto, auto) { return std::shared_ptr<void>(); })}};
    FakeShellNavigation navigation;
    // Declared last so that it is destroyed first: the page is built on scope and navigation,
    // which must outlive it.
    std::unique_ptr<ShellPage> page;
};

TEST_F(ShellPageTest, KeyboardStepsStopAtTheBounds)
{
    open(1280);
    // An arrow moves the edge by 8 and Shift makes that 24, as in 240 - 24 = 216. Results are held
    // within 200 to 400: 204 - 8 = 196 becomes 200, and 390 + 24 = 414 becomes 400. Home and End
    // jump to the two bounds.
    const struct {
        double from;
        int key;
        Qt::KeyboardModifiers modifiers;
        double to;
    } cases[] = {
        {204, Qt::Key_Left, Qt::NoModifier, 200},
        {240, Qt::Key_Right, Qt::NoModifier, 248},
        {240, Qt::Key_Left, Qt::ShiftModifier, 216},
        {390, Qt::Key_Right, Qt::ShiftModifier, 400},
        {300, Qt::Key_Home, Qt::NoModifier, 200},
        {300, Qt::Key_End, Qt::NoModifier, 400},
    };
    for (const auto& c : cases) {
        page->setSidebarWidth(c.from);
        key(c.key, c.modifiers);
        EXPECT_DOUBLE_EQ(page->sidebarWidth(), c.to) << c.from << " key " << c.key;
    }
    page->setSidebarWidth(400);
    // Only the tooltip's first line carries the width; what follows the newline is left out of the
    // comparison.
    EXPECT_EQ(page->resizeHandle()->toolTip().section(QLatin1Char('\n'), 0, 0),
              QStringLiteral("侧边栏宽度 400 像素"));
}

// Each move is added to the current, already clamped width instead of being measured from the
// press. From 240, the move from 8 to 508 asks for 740 and gets 400; the move back to 500 then
// gives 400 - 8 = 392. Measured from the press it would be 240 + 492 = 732, still clamped to 400,
// and the edge would seem stuck.
TEST_F(ShellPageTest, DragFollowsMovementsNotThePointer)
{
    open(1280);
    auto* handle = page->resizeHandle();
    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(8, 100));
    EXPECT_TRUE(handle->dragging());
    auto move = [handle](int x) {
        // NoButton says that no button changed with this event, and LeftButton that it is still
        // held, which is how Qt describes a move during a drag.
        QMouseEvent event(QEvent::MouseMove, QPointF(x, 100), handle->mapToGlobal(QPointF(x, 100)),
                          Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(handle, &event);
    };
    move(508);  // far past the maximum
    EXPECT_DOUBLE_EQ(page->sidebarWidth(), 400);
    move(500);  // the first movement back acts at once
    EXPECT_DOUBLE_EQ(page->sidebarWidth(), 392);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(500, 100));
    EXPECT_FALSE(handle->dragging());
}

TEST_F(ShellPageTest, PublishesTheInsetAfterTheLayoutOnlyOnRealChanges)
{
    open(1280);
    EXPECT_DOUBLE_EQ(inset(), 256);
    // The inset would become 256.3, and a change of 0.3 from the published 256 is too small to
    // pass on.
    page->setSidebarWidth(240.3);
    EXPECT_DOUBLE_EQ(inset(), 256);
    page->setSidebarWidth(241);
    EXPECT_DOUBLE_EQ(inset(), 256);  // not during the layout pass
    // The new inset, 241 + 16, waits for the event loop, so whoever listens to the metrics is not
    // called in the middle of a layout pass.
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(inset(), 257);
}

TEST_F(ShellPageTest, NarrowWindowCollapsesUntilTheUserToggles)
{
    open(800);
    EXPECT_FALSE(page->expanded());
    EXPECT_FALSE(page->resizeHandle()->isVisible());
    // The collapsed inset does not depend on the stored sidebar width.
    EXPECT_DOUBLE_EQ(inset(), 81);
    page->resize(1280, 800);
    QCoreApplication::processEvents();
    EXPECT_TRUE(page->expanded());
    // The toggle stores an explicit choice in navExpandedProvider. Until then the state follows
    // the window's width; afterwards widening it to 1400 no longer expands the sidebar.
    page->sidebar()->findChild<QToolButton*>(QStringLiteral("sidebar_collapse_toggle"))->click();
    EXPECT_FALSE(page->expanded());
    EXPECT_EQ(scope.read(navExpandedProvider).state(), std::optional<bool>(false));
    page->resize(1400, 800);
    EXPECT_FALSE(page->expanded());
    // The width survives collapsing.
    page->setSidebarWidth(300);
    page->sidebar()->findChild<QToolButton*>(QStringLiteral("sidebar_collapse_toggle"))->click();
    EXPECT_TRUE(page->expanded());
    EXPECT_DOUBLE_EQ(page->sidebarWidth(), 300);
}

// Collapsed, every row shows its icon inside the 80-wide rail.
TEST_F(ShellPageTest, CollapsedRailShowsEveryRowsIcon)
{
    open(800);
    ASSERT_FALSE(page->expanded());
    NavigationSidebar* rail = page->sidebar();
    ASSERT_EQ(rail->width(), 80);
    for (NavigationSidebarItem* row : rail->items()) {
        EXPECT_FALSE(row->labelsShown());
        // A row's position is relative to its own parent, so it is mapped into the rail's
        // coordinates before being compared with the rail's edges.
        const QRect box(row->mapTo(rail, QPoint(0, 0)), row->size());
        EXPECT_GE(box.left(), 0) << row->objectName().toStdString();
        EXPECT_LE(box.right(), rail->width()) << row->objectName().toStdString();
    }
}

TEST_F(ShellPageTest, ContentIsCentredAt1200ExceptOnFullBleedPages)
{
    open(1600, QStringLiteral("/settings"), 15);
    EXPECT_EQ(page->contentColumn()->maximumWidth(), 1200);
    // The same page follows the move without being rebuilt. A path below /meeting counts as full
    // bleed too, and QWIDGETSIZE_MAX is Qt's value for having no maximum.
    navigation.moveTo(QStringLiteral("/meeting/notes/4"), 10);
    EXPECT_EQ(page->contentColumn()->maximumWidth(), QWIDGETSIZE_MAX);
}

TEST_F(ShellPageTest, SidebarRowsSelectAndNavigate)
{
    open(1280, QStringLiteral("/meeting"), 10);
    auto rows = page->sidebar()->items();
    ASSERT_EQ(rows.size(), 17);
    EXPECT_TRUE(rows[10]->isSelected());
    rows[10]->click();  // already there: keep the branch's own stack
    EXPECT_EQ(navigation.branchesShown, QList<int>{10});
    navigation.moveTo(QStringLiteral("/meeting/notes/4"), 10);
    // From a sub-page the row leads back to its root through go with the row's route; goBranch
    // would bring back the branch as it was left.
    rows[10]->click();
    EXPECT_EQ(navigation.wentTo, QStringList{QStringLiteral("/meeting")});
    navigation.moveTo(QStringLiteral("/earn-credits"), 16);
    // Branch 16 selects row 15, because the last two rows and branches are in opposite order.
    EXPECT_TRUE(rows[15]->isSelected());
    EXPECT_EQ(rows[4]->accessibleName(), QStringLiteral("视频工具"));
}

TEST_F(ShellPageTest, TopBarTitleAndBadgeFollowWidthAndLocation)
{
    navigation.path = QStringLiteral("/settings/credits");
    // The bar is built alone and the fixture's page stays null, so the bar's width can be set
    // directly instead of following from a window.
    auto topBar = std::make_unique<AppTopBar>(scope, navigation);
    AppTopBar* bar = topBar.get();
    bar->show();
    EXPECT_EQ(bar->title()->accessibleName(), QStringLiteral("设置"));
    // Parts drop out one by one as the bar narrows: the title is gone at 880 but shown at 900, the
    // compact form is in use at 599 while the badge still shows, and at 299 the badge is hidden as
    // well.
    const struct {
        int width;
        bool title, badge, compact;
    } cases[] = {{880, false, true, false}, {900, true, true, false}, {599, false, true, true},
                 {299, false, false, true}};
    for (const auto& c : cases) {
        bar->resize(c.width, bar->height());
        EXPECT_EQ(bar->title()->isVisibleTo(bar), c.title) << c.width;
        EXPECT_EQ(bar->badge()->isVisibleTo(bar), c.badge) << c.width;
        EXPECT_EQ(TopBarLayout::forWidth(c.width).compact, c.compact) << c.width;
    }
    // Signed out: the badge stays loading; tapping it opens the credit ledger.
    EXPECT_EQ(bar->badge()->inputs().state, PowerVisualState::loading);
    scope.read(topBarCreditBalanceProvider).setState(CreditBalanceValue::data(1200));
    EXPECT_EQ(bar->badge()->inputs().balanceText, QStringLiteral("剩余积分 1200"));
}

// A longer title stays as near the bar's centre as the buttons let it: at the width the bar has
// in the default window it moves left only by what it lacks, it does not jump to the middle of
// the room left of the buttons.
TEST_F(ShellPageTest, TopBarTitleStaysNearTheCentreWhenTheButtonsPushIt)
{
    navigation.path = QStringLiteral("/");
    AppTopBar bar(scope, navigation);
    bar.resize(1000, TopBarLayout::barHeight);
    bar.show();
    QCoreApplication::processEvents();
    // The badge's left edge, in the bar's coordinates, is taken as the start of the buttons and so
    // as the limit for the title.
    const int rowLeft = bar.badge()->mapTo(&bar, QPoint(0, 0)).x();
    for (const auto& [path, branch] : {std::pair{"/", 0}, std::pair{"/image-tools", 2}, std::pair{"/voice-production", 11}}) {
        navigation.moveTo(QString::fromLatin1(path), branch);
        QCoreApplication::processEvents();
        const QRect box = bar.title()->geometry();
        const int textWidth = bar.title()->fontMetrics().horizontalAdvance(bar.title()->accessibleName());
        // The accessible name holds the full title, so equality shows that the title was moved and
        // not shortened to make room.
        EXPECT_EQ(bar.title()->text(), bar.title()->accessibleName()) << path;
        EXPECT_LT(box.right(), rowLeft) << path;
        // Its text's centre lies no further from the bar's centre than the buttons force it.
        const int textCentre = box.center().x();
        // The room right of the centre is rowLeft less the gap less half the bar. The title may
        // move left only by the part of its half width that does not fit there: a text 100 wide
        // with 40 of room may sit 50 - 40 = 10 off centre. The added 1 absorbs integer rounding.
        EXPECT_LE(bar.width() / 2 - textCentre, qMax(1, textWidth / 2 - (rowLeft - TopBarLayout::forWidth(1000).gap - bar.width() / 2)) + 1)
            << path;
    }
}

}  // namespace

// A keyboard user reaches a row with Tab, sees where the focus is, and opens the row with Enter
// as with Space; a click's focus leaves the row's look alone.
TEST_F(ShellPageTest, SidebarRowsShowTheKeyboardFocusAndOpenWithEnterOrSpace)
{
    open(1280);
    // hasFocus is true only in the active window, so the focus checks below depend on this
    // activation.
    QApplication::setActiveWindow(page.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
    NavigationSidebarItem* video = page->sidebar()->items()[4];
    ASSERT_EQ(video->item().route, QStringLiteral("/video-tools"));
    const QImage resting = video->grab().toImage();

    video->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(video->hasFocus());
    EXPECT_EQ(video->grab().toImage(), resting);
    // Qt ignores setFocus on a widget that already has the focus, so without this the Tab reason
    // would never reach the row.
    video->clearFocus();
    video->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(video->hasFocus());
    EXPECT_NE(video->grab().toImage(), resting);

    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        SCOPED_TRACE(int(key));
        // Emptied for each key, so that the comparison proves one request per key press.
        navigation.wentTo.clear();
        QTest::keyClick(video, key);
        EXPECT_EQ(navigation.wentTo, QStringList{QStringLiteral("/video-tools")});
    }
}


// Tab reaches what the window shows beside the shell (the voice assistant's strip above it) after
// the status bar, and a step asked from there goes on round the shell; Shift+Tab the other way.
TEST_F(ShellPageTest, TabGoesOnToThePartsBesideTheShellAndBackRound)
{
    navigation.path = QStringLiteral("/");
    QWidget window;
    auto* beside = new QPushButton(QStringLiteral("beside"));
    auto* shell = new ShellPage(scope, navigation, new QWidget);
    auto* column = new QVBoxLayout(&window);
    // Adding the widgets to the layout makes them children of window, which deletes them at the
    // end of the test while the fixture's scope and navigation still exist.
    column->addWidget(beside);
    column->addWidget(shell, 1);
    window.resize(1280, 800);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // These are the two ends of the shell's own tab order. value gives null instead of failing on
    // an empty list, for index -1 as well, and the assertion below then stops the test.
    QWidget* first = tabStopsBySection({shell->sidebar()}).value(0);
    QWidget* last = tabStopsBySection({shell->statusBar()}).value(tabStopsBySection({shell->statusBar()}).size() - 1);
    ASSERT_TRUE(first && last);

    last->setFocus(Qt::TabFocusReason);
    QTest::keyClick(last, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), beside) << "after the status bar";
    // The walk is continued by hand from the outside button; true steps forward and false
    // backward.
    EXPECT_TRUE(stepWindowTabWalk(&window, true));
    EXPECT_EQ(QApplication::focusWidget(), first) << "then round to the sidebar";

    QTest::keyClick(first, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), beside);
    EXPECT_TRUE(stepWindowTabWalk(&window, false));
    EXPECT_EQ(QApplication::focusWidget(), last);

    // A hidden widget is no tab stop, so the order closes on itself from the status bar to the
    // sidebar.
    beside->hide();
    QTest::keyClick(last, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), first) << "nothing beside: round the shell as before";
}
