/*
 * Checks layout and feedback widgets one by one: side panels, focus outlines, context menus, flow
 * layouts, wait cards, badges and scroll areas. Most tests build a small widget tree, resize it or
 * change its state, and read the geometry back, often right at a breakpoint. Where a widget may be
 * destroyed, a QPointer watches it and the deferred deletions are run by hand, since deleteLater()
 * acts only when they are delivered.
 */
#include "core/theme/app_icons.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_host.h"
#include "core/widgets/layout/adaptive_side_panel.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/feedback/count_badge.h"
#include "core/widgets/layout/fitting_scroll_area.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/feature_views/file_list_header.h"
#include "core/widgets/tool_page/run_wait_card.h"
#include "core/widgets/feature_views/status_views.h"
#include "core/widgets/focus/context_menu_region.h"
#include "core/widgets/focus/desktop_focus_outline.h"

#include "testing/width_forms/width_form_probe.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <limits>
#include <tuple>

namespace tolvane {
namespace {

// Two conditions decide whether the panel goes beside: a total width of at least 900, and room for
// both minimums. The tool rules need only 560 + 300 = 860, yet 899 still stacks.
TEST(AdaptiveSidePanel, Arrangement)
{
    const SidePanelRules tool{560, 300, 380, 0.3};
    const SidePanelRules workspace{520, 300, 420, 0.28};
    EXPECT_FALSE(arrangeSidePanel(899, tool).beside);
    EXPECT_TRUE(arrangeSidePanel(900, tool).beside);
    // The share is held between the panel's bounds: 900 * 0.3 = 270 is raised to 300, and 1400 *
    // 0.3 = 420 is cut to 380.
    EXPECT_DOUBLE_EQ(arrangeSidePanel(900, tool).panelWidth, 300);
    EXPECT_DOUBLE_EQ(arrangeSidePanel(1400, tool).panelWidth, 380);
    EXPECT_TRUE(arrangeSidePanel(900, workspace).beside);
    // 1600 * 0.28 = 448, cut to 420.
    EXPECT_DOUBLE_EQ(arrangeSidePanel(1600, workspace).panelWidth, 420);
    // Wider than 900, but 700 + 300 = 1000 does not fit into 950.
    EXPECT_FALSE(arrangeSidePanel(950, SidePanelRules{700, 300, 380, 0.3}).beside);
}

// Builds a side panel layout around one label and records the axis that label sees. The label is
// handed over to the layout, so a test calls make once.
struct SidePanelWidget : ::testing::Test {
    QLabel* content = new QLabel(QStringLiteral("panel"));
    std::optional<Qt::Orientation> seen;

    AdaptiveSidePanelLayout* make(std::optional<double> maxHeight, int flex = 3)
    {
        AdaptiveSidePanelLayout::Settings settings;
        settings.primary = new QWidget;
        settings.sidePanel = content;
        settings.primaryFlex = flex;
        settings.stackedSidePanelMaxHeight = maxHeight;
        settings.dividerColor = Qt::gray;
        auto* layout = new AdaptiveSidePanelLayout(settings);
        // The axis is read inside the signal, so seen also shows that the scope already answers
        // with the new axis while it is announcing it. The layout is the context object, which
        // ends the connection with it.
        QObject::connect(layout->panelScope(), &AdaptiveSidePanelScope::axisChanged, layout,
                         [this] { seen = AdaptiveSidePanelScope::maybeAxisOf(content); });
        return layout;
    }
};

TEST_F(SidePanelWidget, BesideAndBelow)
{
    std::unique_ptr<AdaptiveSidePanelLayout> layout(make(380));
    layout->show();
    layout->resize(900, 600);
    // At 900 the panel takes its minimum of 300 and begins at x = 600, which leaves 600 for the
    // main area.
    EXPECT_EQ(layout->panelScope()->geometry(), QRect(600, 0, 300, 600));
    EXPECT_EQ(layout->primary()->width(), 600);
    EXPECT_EQ(AdaptiveSidePanelScope::maybeAxisOf(content), Qt::Horizontal);
    // One pixel narrower and the panel goes below, over the full width.
    layout->resize(899, 600);
    EXPECT_EQ(seen, Qt::Vertical);
    EXPECT_EQ(layout->panelScope()->width(), 899);
    EXPECT_LE(layout->panelScope()->height(), 380);
    // The two heights add up to the whole 600, so the divider takes no height away from them.
    EXPECT_EQ(layout->primary()->height() + layout->panelScope()->height(), 600);
    QLabel outside;
    // A widget outside a scope gets no axis, rather than a default one.
    EXPECT_EQ(AdaptiveSidePanelScope::maybeAxisOf(&outside), std::nullopt);
}

// A side panel its page hides (one with nothing to set yet) leaves the main area all the room,
// beside or below, and takes its share again once shown.
TEST_F(SidePanelWidget, AHiddenPanelLeavesTheMainAreaAllTheRoom)
{
    std::unique_ptr<AdaptiveSidePanelLayout> layout(make(380));
    layout->show();
    // One width on each side of the breakpoint: beside at 900, stacked at 700.
    for (const int width : {900, 700}) {
        SCOPED_TRACE(width);
        layout->resize(width, 600);
        content->hide();
        // No events are processed between the hide and this check, so the layout has to arrange
        // itself at once.
        EXPECT_EQ(layout->primary()->geometry(), QRect(0, 0, width, 600));
        EXPECT_FALSE(layout->panelScope()->isVisible());
        content->show();
        EXPECT_TRUE(layout->panelScope()->isVisible());
        // Compares areas, because the panel takes width when beside and height when stacked.
        EXPECT_LT(layout->primary()->width() * layout->primary()->height(), width * 600);
    }
}

TEST_F(SidePanelWidget, StackedWithoutLimitTakesTwoFifths)
{
    std::unique_ptr<AdaptiveSidePanelLayout> layout(make(std::nullopt, 3));
    layout->show();
    layout->resize(800, 500);
    // With a flex of 3 for the main area against 2 for the panel, the panel gets 500 * 2 / 5 =
    // 200.
    EXPECT_EQ(layout->panelScope()->height(), 200);
}

TEST(DesktopFocusOutline, RingFollowsFocusUnderTheAiCoreTheme)
{
    QWidget window;
    ThemeHost host(&window, AppTheme::darkThemeFor(AppThemeFamily::aiCore, defaultThemeSeedColor));
    auto* layout = new QVBoxLayout(&window);
    auto* inside = new QPushButton(QStringLiteral("in"));
    auto* outline = new DesktopFocusOutline(inside);
    auto* other = new QLineEdit;
    layout->addWidget(outline);
    layout->addWidget(other);
    window.show();
    // Without an active window setFocus() gives no widget the focus, and the outline would have
    // nothing to react to.
    QApplication::setActiveWindow(&window);
    // Width 2 and gap 2: the ring reaches 4 beyond the child on each side.
    EXPECT_EQ(outline->layout()->contentsMargins(), QMargins(4, 4, 4, 4));
    // The ring is only a decoration: it must take neither clicks nor a Tab stop from the control
    // it frames.
    EXPECT_TRUE(outline->ring()->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(outline->ring()->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(outline->ring()->objectName(), QStringLiteral("desktop_focus_outline_decoration"));
    inside->setFocus();
    EXPECT_TRUE(outline->focused());
    other->setFocus();
    EXPECT_FALSE(outline->focused());

    // With a focus node only that node counts; replacing it updates at once.
    auto* nodeA = new QLineEdit;
    auto* nodeB = new QLineEdit;
    auto* box = new QWidget;
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->addWidget(nodeA);
    boxLayout->addWidget(nodeB);
    auto* tracked = new DesktopFocusOutline(box, nodeA);
    layout->addWidget(tracked);
    // This focus is inside the outlined box, but not on the tracked node, so it must not count.
    nodeB->setFocus();
    EXPECT_FALSE(tracked->focused());
    nodeA->setFocus();
    EXPECT_TRUE(tracked->focused());
    // The focus stays on nodeA and no focus event comes, so the outline has to look at the new
    // node itself.
    tracked->setFocusNode(nodeB);
    EXPECT_FALSE(tracked->focused());
}

TEST(DesktopFocusOutline, NoRingUnderTheMinimalTheme)
{
    QWidget window;
    ThemeHost host(&window, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    auto* layout = new QVBoxLayout(&window);
    auto* outline = new DesktopFocusOutline(new QPushButton(QStringLiteral("x")));
    layout->addWidget(outline);
    window.show();
    // Without a ring no room is kept for one, so wrapping a control leaves its place in the layout
    // unchanged.
    EXPECT_EQ(outline->layout()->contentsMargins(), QMargins(0, 0, 0, 0));
    EXPECT_FALSE(outline->ring()->isVisible());
}

TEST(ContextMenuRegion, SelectsOnceAndDismissesQuietly)
{
    QList<QVariant> chosen;
    ContextMenuRegion region(new QLabel(QStringLiteral("row")),
                             {{QStringLiteral("Rename"), 1, {}}, {QStringLiteral("Delete"), 2, {}}},
                             [&chosen](const QVariant& v) { chosen << v; });
    QPoint openedAt;
    // The runner takes the place of showing the menu, which would wait for a user. It picks the
    // second entry, whose value is 2, and notes the position it was given.
    region.setMenuRunner([&openedAt](QMenu& menu, const QPoint& at) -> std::optional<QVariant> {
        openedAt = at;
        return menu.actions().at(1)->data();
    });
    region.resize(200, 40);
    region.show();
    QTest::mouseClick(&region, Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_EQ(chosen, (QList<QVariant>{2}));
    EXPECT_EQ(openedAt, region.mapToGlobal(QPoint(10, 10)));
    // The runner that picks an entry is still set, so a left click that opened the menu would add
    // a second 2.
    QTest::mouseClick(&region, Qt::LeftButton, {}, QPoint(10, 10));
    // An empty result means the menu was closed without a choice, and the callback must not run.
    region.setMenuRunner([](QMenu&, const QPoint&) { return std::optional<QVariant>(); });
    QTest::mouseClick(&region, Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_EQ(chosen.size(), 1);
}

// A group of buttons in a flow of its own, wider on one line than the row it sits in, takes the
// row's width on a line of its own and wraps its buttons there: none is cut at the row's edge.
TEST(FlowLayout, AnItemWiderThanALineTakesTheLineAndWhatItHoldsWrapsThere)
{
    QWidget row;
    auto* flow = new FlowLayout(8, 8, &row);
    flow->setContentsMargins(0, 0, 0, 0);
    auto* first = new QPushButton(QStringLiteral("One"));
    auto* group = new QWidget;
    auto* groupFlow = new FlowLayout(8, 8, group);
    groupFlow->setContentsMargins(0, 0, 0, 0);
    QList<QPushButton*> buttons;
    for (int i = 0; i < 4; ++i) {
        buttons << new QPushButton(QStringLiteral("Button number %1").arg(i));
        groupFlow->addWidget(buttons.last());
    }
    flow->addWidget(first);
    flow->addWidget(group);
    // The case proves something only if the group on one line is wider than the row.
    ASSERT_GT(group->sizeHint().width(), 200);
    row.setFixedWidth(200);
    // The row has no parent layout to size it, so it is given the height its flow asks for at 200.
    row.resize(200, flow->heightForWidth(200));
    row.show();
    QApplication::processEvents();
    // QRect::bottom() is the last row inside the rectangle, so 1 is added before the spacing of 8:
    // a first button 24 high ends at 23 and the group starts at 32. The group's height is compared
    // with itself and so left open.
    EXPECT_EQ(group->geometry(), QRect(0, first->geometry().bottom() + 1 + 8, 200, group->height()));
    for (QPushButton* button : buttons) {
        // The visible region is clipped by every parent, so it equals the button's own rectangle
        // only if no parent cuts it.
        EXPECT_EQ(button->visibleRegion().boundingRect(), button->rect()) << button->text().toStdString();
    }
    // The row's height must count the group's wrapped lines, down to the bottom of the last
    // button.
    EXPECT_GE(row.height(), buttons.last()->mapTo(&row, QPoint(0, buttons.last()->height())).y());
}

TEST(FileListHeader, ClearOnlyWithFilesAndStacksBelow600)
{
    FileListHeader empty(0, {}, {});
    EXPECT_EQ(empty.clearButton(), nullptr);
    int cleared = 0;
    FileListHeader header(2, {}, [&cleared] { ++cleared; });
    header.show();
    ASSERT_NE(header.clearButton(), nullptr);
    header.clearButton()->click();
    EXPECT_EQ(cleared, 1);
    // The breakpoint itself belongs to the wide form: 599 stacks, 600 does not.
    header.resize(599, 100);
    EXPECT_TRUE(header.isStacked());
    header.resize(600, 100);
    EXPECT_FALSE(header.isStacked());
}

TEST(RunWaitCard, MetricsByWidth)
{
    const auto compact = RunWaitCardMetrics::forWidth(300);
    EXPECT_DOUBLE_EQ(compact.maxWidth, 260);
    EXPECT_EQ(compact.padding, 16);
    EXPECT_DOUBLE_EQ(compact.spinner, 48);
    const auto wide = RunWaitCardMetrics::forWidth(1000);
    EXPECT_DOUBLE_EQ(wide.maxWidth, 560);
    EXPECT_EQ(wide.padding, 32);
    EXPECT_DOUBLE_EQ(wide.spinner, 60);
    EXPECT_DOUBLE_EQ(RunWaitCardMetrics::forWidth(std::numeric_limits<double>::infinity()).maxWidth, 560);
    // NaN is false in every ordered comparison, so the way the limit is written matters:
    // std::min(560.0, nan) gives 560, but with its arguments swapped it gives NaN.
    EXPECT_DOUBLE_EQ(RunWaitCardMetrics::forWidth(std::numeric_limits<double>::quiet_NaN()).maxWidth, 560);
    RunWaitCard card({.accent = Qt::blue, .onCancel = [] {}});
    EXPECT_NE(card.findChild<QPushButton*>(QStringLiteral("tool_page_run_wait_cancel")), nullptr);
}

// The card is given a width on each resize of the overlay, which can come while its button is
// inside its own show: it takes the sizes with the parts it has instead of making them anew.
TEST(RunWaitCard, TakesEachWidthWithTheSameParts)
{
    RunWaitCard card({.accent = Qt::blue, .onCancel = [] {}});
    // QPointers turn null when their widget is destroyed, which shows parts that were replaced
    // even if the new ones look the same.
    const QPointer<QPushButton> cancel = card.findChild<QPushButton*>(QStringLiteral("tool_page_run_wait_cancel"));
    const QPointer<CircularProgress> spinner = card.findChild<CircularProgress*>();
    ASSERT_TRUE(cancel && spinner);
    for (const auto& [width, padding, diameter, maxWidth] : {std::tuple{300, 16, 48.0, 260}, std::tuple{1000, 32, 60.0, 560}}) {
        card.layoutFor(width);
        // Runs pending deletions now, so a part given to deleteLater() is gone before the checks
        // below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(cancel && spinner) << width;
        // Catches a second spinner made beside the first, which the pointers alone would not show.
        EXPECT_EQ(card.findChildren<CircularProgress*>().size(), 1) << width;
        EXPECT_EQ(card.layout()->contentsMargins().left(), padding) << width;
        EXPECT_DOUBLE_EQ(spinner->diameter(), diameter) << width;
        EXPECT_EQ(spinner->width(), int(diameter)) << width;
        EXPECT_EQ(card.maximumWidth(), maxWidth) << width;
    }
}

TEST(StatusBadge, SymbolColourPerStatus)
{
    // The badges are made without a parent, so no theme host is above them and their colours have
    // to be those of the light fallback.
    const auto& status = StatusVisualTheme::lightFallback();
    const std::pair<ImageItemStatus, QColor> cases[] = {
        {ImageItemStatus::pending, status.neutral},
        {ImageItemStatus::processing, status.info},
        {ImageItemStatus::completed, status.success},
        {ImageItemStatus::error, status.error},
    };
    for (const auto& [value, colour] : cases) {
        EXPECT_EQ(StatusBadge(value).symbolColor(), colour);
    }
}

// A layout that gives way keeps its widgets for the next one, or retires them; nested layouts go
// with it either way.
TEST(DropLayout, KeepsOrRetiresTheWidgets)
{
    for (const LayoutWidgets mode : {LayoutWidgets::keep, LayoutWidgets::retire}) {
        QWidget container;
        auto* outer = new QVBoxLayout(&container);
        auto* inner = new QHBoxLayout;
        QPointer<QLabel> direct = new QLabel(QStringLiteral("direct"));
        QPointer<QLabel> nested = new QLabel(QStringLiteral("nested"));
        outer->addWidget(direct);
        // The inner layout has no parent widget yet; the label becomes the container's child when
        // the inner layout is added to the outer one.
        inner->addWidget(nested);
        outer->addLayout(inner);
        container.show();

        dropLayout(&container, mode);
        // The layout must be gone at once, not later: Qt refuses to set a layout on a widget that
        // still has one, and the keep case sets a new one below.
        EXPECT_EQ(container.layout(), nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (mode == LayoutWidgets::keep) {
            ASSERT_TRUE(direct && nested);
            // Kept widgets stay children of the container, the nested one too, so they still have
            // an owner while no layout holds them.
            EXPECT_EQ(direct->parentWidget(), &container);
            EXPECT_EQ(nested->parentWidget(), &container);
            auto* again = new QHBoxLayout(&container);
            again->addWidget(direct);
            again->addWidget(nested);
            EXPECT_EQ(again->count(), 2);
        } else {
            // Retired widgets are destroyed by the deferred deletions run above, whether they sat
            // in the outer or the inner layout.
            EXPECT_FALSE(direct);
            EXPECT_FALSE(nested);
        }
    }
    // A null container is accepted and nothing is done.
    dropLayout(nullptr, LayoutWidgets::retire);
}

// A corner badge hides at 0, caps at "99+" and keeps to its button's upper right corner; an
// inline one shows the count as it is.
TEST(CountBadge, CornerFollowsItsButtonAndInlineShowsTheCount)
{
    QWidget button;
    button.resize(40, 40);
    button.show();
    auto* corner = new CountBadge(BadgePlacement::corner, &button);
    // isVisibleTo() asks whether the badge itself is hidden, whatever the state of the windows
    // above it.
    EXPECT_FALSE(corner->isVisibleTo(&button));
    corner->setCount(250);
    EXPECT_TRUE(corner->isVisibleTo(&button));
    EXPECT_EQ(corner->text(), QStringLiteral("99+"));
    EXPECT_TRUE(corner->testAttribute(Qt::WA_TransparentForMouseEvents));
    // QRect::right() is the last column inside, so in a button 40 wide the badge ends at column 39
    // less the inset.
    EXPECT_EQ(corner->geometry().right(), 40 - CountBadge::kInset - 1);
    EXPECT_EQ(corner->geometry().top(), CountBadge::kInset);
    // Nothing is called on the badge here: it has to notice its button's resize and move by
    // itself.
    button.resize(64, 40);
    EXPECT_EQ(corner->geometry().right(), 64 - CountBadge::kInset - 1);
    // The count is drawn in a text face even on a button that draws its glyph in the icon font.
    button.setFont(iconFont(24));
    corner->setCount(7);
    const QImage drawn = corner->grab().toImage();
    // Only pixels of exactly the text colour count. Smoothed edges blend with the background and
    // are passed over, but one fully covered pixel is enough to show that the digit was drawn.
    const QColor ink = themeOf(corner).colorScheme.onError;
    int inked = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            inked += QColor(drawn.pixel(x, y)) == ink ? 1 : 0;
    EXPECT_GT(inked, 0);
    corner->setCount(0);
    EXPECT_FALSE(corner->isVisibleTo(&button));

    QWidget row;
    auto* line = new QHBoxLayout(&row);
    auto* pill = new CountBadge(BadgePlacement::inlinePill);
    line->addWidget(pill);
    row.show();
    pill->setCount(150);
    EXPECT_TRUE(pill->isVisibleTo(&row));
    // The cap belongs to the corner form; inline, 150 is not cut to 99+.
    EXPECT_EQ(pill->text(), QStringLiteral("150"));
    // Never narrower than high, so the pill does not shrink to an upright shape.
    EXPECT_GE(pill->sizeHint().width(), pill->sizeHint().height());
}

// A fitting scroll area beside a neighbour: a narrower window narrows it again. Had it asked for
// the width it has as its minimum, a panel holding one would never get narrower than it had been,
// nor reach its narrow form.
TEST(FittingScrollAreaWidth, ANarrowerPlaceNarrowsItAgain)
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    auto* line = new QLabel(QStringLiteral("A line"));
    line->setMinimumWidth(120);
    column->addWidget(line);
    test::WidthFormProbe probe(new FittingScrollArea(content), 900);
    // The area must really have been wide first, or narrowing it would prove nothing.
    ASSERT_EQ(probe.view()->width(), 900);
    probe.setWidth(300);
    EXPECT_EQ(probe.view()->width(), 300);
    // The bound comes from the content, the label's 120 plus the column's side margins: with
    // margins of 9 that is 138, far below the 900 it had before.
    EXPECT_LE(probe.view()->minimumSizeHint().width(), 120 + column->contentsMargins().left() + column->contentsMargins().right())
        << "as narrow as its content allows";
}

}  // namespace
}  // namespace tolvane
