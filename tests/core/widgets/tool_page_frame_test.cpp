// The frame every tool page sits in: its app bar's back button, the settings panel beside the work
// area or below it, the bottom bar a page swaps as its state changes, and the holders that keep
// exactly the view shown last (the one before is retired at once).

#include "core/theme/app_theme.h"
#include "core/theme/theme_style_sheet.h"
#include "core/widgets/layout/adaptive_side_panel.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/tool_page/tool_page_frame.h"
#include "core/widgets/tool_page/tool_page_holders.h"
#include "core/widgets/tool_page/tool_run_button.h"
#include "core/widgets/theme/scheme_color_of.h"

#include "tests/core/widgets/minimal_themes.h"
#include "testing/themed_placement/picture_ink.h"
#include "testing/themed_placement/themed_placement.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <optional>

namespace tolvane {
namespace {

using test::ThemedPlacement;

using test::darkTheme;
using test::lightTheme;

TEST(ToolPageFrame, TheBackButtonLeavesOnlyWhenThePageGaveAWayBack)
{
    for (const bool withBack : {true, false}) {
        int backs = 0;
        ToolPageFrame frame({.title = QStringLiteral("Crop"), .glyph = QStringLiteral("crop"),
                             .content = new QLabel(QStringLiteral("work")),
                             .onBack = withBack ? std::function<void()>([&backs] { ++backs; }) : nullptr});
        ASSERT_TRUE(frame.backButton()) << withBack;
        EXPECT_EQ(frame.backButton()->objectName(), QStringLiteral("tool_page_back")) << withBack;
        frame.backButton()->click();  // without a way back the click is harmless
        EXPECT_EQ(backs, withBack ? 1 : 0) << withBack;
    }
}

// Wide, the settings stand beside the work; narrow, below it and no higher than the frame allows.
TEST(ToolPageFrame, TheSettingsPanelStandsBesideTheWorkWhenWideAndBelowItWithinItsHeightWhenNarrow)
{
    struct Case {
        const char* name;
        int width;
        bool beside;
    };
    const Case cases[] = {{"wide", 1200, true}, {"narrow", 600, false}};
    for (const Case& c : cases) {
        auto* holder = new QWidget;
        auto* column = new QVBoxLayout(holder);
        column->setContentsMargins(0, 0, 0, 0);
        ThemedPlacement placed(holder, lightTheme());
        auto* work = new QLabel(QStringLiteral("work"));
        auto* panel = new QLabel(QStringLiteral("settings"));
        panel->setMinimumHeight(2000);  // asks for more than a stacked panel may take
        auto* frame = new ToolPageFrame({.title = QStringLiteral("T"), .content = work, .settingsPanel = panel});
        column->addWidget(frame);
        holder->window()->resize(c.width, 900);
        holder->window()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(holder->window())) << c.name;
        QApplication::processEvents();
        ASSERT_TRUE(frame->body()) << c.name;
        const QRect workBox(work->mapTo(frame, QPoint()), work->size());
        const QRect panelBox(panel->mapTo(frame, QPoint()), panel->size());
        if (c.beside) {
            EXPECT_LE(workBox.right(), panelBox.left()) << c.name;
            EXPECT_EQ(workBox.top(), panelBox.top()) << c.name;
        } else {
            EXPECT_LE(workBox.bottom(), panelBox.top()) << c.name;
            EXPECT_LE(frame->body()->height() - (panelBox.top() - frame->body()->y()),
                      int(ToolPageFrame::kStackedPanelMaxHeight))
                << c.name;
        }
    }
}

TEST(ToolPageFrame, ASwappedBottomBarRetiresTheOneBeforeAndNoneLeavesNoBar)
{
    auto* first = new QLabel(QStringLiteral("first"));
    ToolPageFrame frame({.title = QStringLiteral("T"), .content = new QLabel(QStringLiteral("work")), .bottomBar = first});
    frame.resize(800, 600);
    frame.show();
    QApplication::processEvents();
    EXPECT_EQ(frame.bottomBar(), first);
    EXPECT_EQ(first->parentWidget(), &frame);
    QPointer<QLabel> firstAlive(first);
    auto* second = new QLabel(QStringLiteral("second"));
    frame.setBottomBar(second);
    EXPECT_EQ(frame.bottomBar(), second);
    EXPECT_EQ(first->parentWidget(), nullptr);  // out of the frame at once ...
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(firstAlive);                   // ... and deleted once the event loop is back
    QApplication::processEvents();
    // The bar sits at the foot of the frame, below the work.
    EXPECT_EQ(second->geometry().bottom(), frame.height() - 1);
    QPointer<QLabel> secondAlive(second);
    frame.setBottomBar(nullptr);
    EXPECT_EQ(frame.bottomBar(), nullptr);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(secondAlive);
}

// Part of the image pages keep an empty subtitle's line (the title sits where it sits on their
// siblings); the pages without a subtitle centre the title in the bar.
TEST(ToolPageFrame, AnEmptySubtitleKeepsItsLineAndNoneLeavesTheTitleAlone)
{
    struct Case {
        const char* name;
        std::optional<QString> subtitle;
        bool line;
    };
    const Case cases[] = {{"none", std::nullopt, false}, {"empty", QString(), true}, {"text", QStringLiteral("Sub"), true}};
    for (const Case& c : cases) {
        ToolPageFrame frame({.title = QStringLiteral("T"), .subtitle = c.subtitle, .content = new QLabel});
        frame.resize(800, 600);
        frame.show();
        QApplication::processEvents();
        auto* subtitle = frame.findChild<QWidget*>(QStringLiteral("tool_page_subtitle"));
        EXPECT_EQ(subtitle != nullptr, c.line) << c.name;
        auto* title = frame.findChild<QWidget*>(QStringLiteral("tool_page_title"));
        auto* bar = frame.findChild<QWidget*>(QStringLiteral("tool_page_app_bar"));
        ASSERT_TRUE(title && bar) << c.name;
        const int titleMiddle = title->mapTo(bar, title->rect().center()).y();
        if (c.line) {
            EXPECT_LT(titleMiddle, bar->height() / 2 - 2) << c.name;
        } else {
            EXPECT_NEAR(titleMiddle, bar->height() / 2, 2) << c.name;
        }
    }
}

// A page that swaps its body between states, and the actions of its bar, keeps only the last one;
// the actions stand at the bar's right edge whatever the title's length.
TEST(ToolPageFrame, ASwappedBodyAndActionsRetireTheOnesBeforeInTheirPlaces)
{
    ToolPageFrame frame({.title = QStringLiteral("T"), .bottomBar = new QLabel(QStringLiteral("bar"))});
    frame.resize(800, 600);
    frame.show();
    EXPECT_EQ(frame.body(), nullptr);
    auto* empty = new QLabel(QStringLiteral("drop here"));
    frame.setBody(empty);
    QPointer<QLabel> emptyAlive(empty);
    auto* work = new QLabel(QStringLiteral("work"));
    frame.setBody(work);
    EXPECT_EQ(empty->parentWidget(), nullptr);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(emptyAlive);

    auto* first = new QToolButton;
    frame.setActions(first);
    QPointer<QToolButton> firstAlive(first);
    auto* reset = new QToolButton;
    frame.setActions(reset);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(firstAlive);
    QApplication::processEvents();

    auto* bar = frame.findChild<QWidget*>(QStringLiteral("tool_page_app_bar"));
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->isAncestorOf(reset));
    EXPECT_EQ(reset->mapTo(bar, QPoint(reset->width() - 1, 0)).x(), bar->width() - 8 - 1);
    // The body fills what lies between the app bar and the bottom bar.
    EXPECT_EQ(work->geometry().top(), bar->geometry().bottom() + 1);
    EXPECT_EQ(work->geometry().bottom() + 1, frame.bottomBar()->geometry().top());
}

// A page that gives its key prefix gets its keys on the bar, whatever its look; a look of its
// own gives no badge without a glyph size, a plain title it may retitle, its actions after a
// stretch at the right edge and a row under the bar.
TEST(ToolPageFrame, ABarStyleGivesItsKeysTitleActionsAndBottomRow)
{
    ToolPageAppBarStyle style;
    style.badgeGlyph = 0;
    style.titleLines = 0;
    style.actionsGap = 0;
    style.actionSpacing = 4;
    ToolPageFrame frame({.title = QStringLiteral("Diff"), .subtitle = QStringLiteral("two texts"),
                         .content = new QLabel(QStringLiteral("work")), .appBar = style, .keys = QStringLiteral("own")});
    frame.resize(800, 600);
    ToolPageAppBar* bar = frame.appBar();
    ASSERT_EQ(bar->objectName(), QStringLiteral("own_app_bar"));
    EXPECT_EQ(frame.backButton()->objectName(), QStringLiteral("own_back"));
    EXPECT_EQ(frame.findChild<QWidget*>(QStringLiteral("tool_page_app_bar")), nullptr);
    ASSERT_TRUE(bar->title());
    EXPECT_EQ(bar->title()->objectName(), QStringLiteral("own_title"));
    const auto* subtitle = frame.findChild<ElidedLabel*>(QStringLiteral("own_subtitle"));
    ASSERT_NE(subtitle, nullptr);
    EXPECT_EQ(subtitle->text(), QStringLiteral("two texts"));
    auto* first = new QToolButton;
    auto* second = new QToolButton;
    bar->addAction(first);
    bar->addAction(second);
    auto* tabs = new QLabel(QStringLiteral("tabs"));
    bar->setBottom(tabs);
    frame.show();
    QApplication::processEvents();

    // The title keeps its own width; the actions stand at the right edge, 4 apart.
    EXPECT_LT(bar->title()->mapTo(bar, QPoint(bar->title()->width(), 0)).x(), first->mapTo(bar, QPoint(0, 0)).x() - 100);
    EXPECT_EQ(second->mapTo(bar, QPoint(second->width() - 1, 0)).x(), bar->width() - 8 - 1);
    EXPECT_EQ(second->mapTo(bar, QPoint(0, 0)).x(), first->mapTo(bar, QPoint(first->width() + 4, 0)).x());
    // The row under the bar lies below the back button, within the bar.
    EXPECT_TRUE(bar->isAncestorOf(tabs));
    EXPECT_GT(tabs->mapTo(bar, QPoint(0, 0)).y(), frame.backButton()->mapTo(bar, QPoint(0, frame.backButton()->height())).y());
}

// What stands beside the title (a frame's badge, a view a page adds later) follows the title
// 6 apart, in the order given, whether the title is cut to its lines or plain; the
// title block's stretch stays after them.
TEST(ToolPageFrame, ViewsBesideTheTitleFollowItInTheOrderGiven)
{
    for (const int lines : {1, 0}) {
        ToolPageAppBarStyle style;
        style.titleLines = lines;
        auto* badge = new QLabel(QStringLiteral("badge"));
        ToolPageFrame frame({.title = QStringLiteral("Animation"), .content = new QLabel(QStringLiteral("work")),
                             .titleTrailing = badge, .appBar = style, .keys = QStringLiteral("own")});
        auto* mark = new QLabel(QStringLiteral("*"));
        frame.appBar()->addTitleTrailing(mark);
        frame.resize(800, 600);
        frame.show();
        QApplication::processEvents();

        auto* title = frame.appBar()->findChild<QWidget*>(QStringLiteral("own_title"));
        ASSERT_TRUE(title) << lines;
        const auto leftOf = [&frame](const QWidget* widget) { return widget->mapTo(&frame, QPoint(0, 0)).x(); };
        EXPECT_EQ(leftOf(badge), leftOf(title) + title->width() + 6) << lines;
        EXPECT_EQ(leftOf(mark), leftOf(badge) + badge->width() + 6) << lines;
    }
}

// An accent that is a role of the theme is read again on a switch of theme: the badge's glyph,
// the description's glyph and the start button take the role's colour in the new theme, as a
// frame built in that theme draws them.
TEST(ToolPageFrame, AnAccentOfTheThemeFollowsASwitchOfTheme)
{
    auto* run = new ToolRunButton(QStringLiteral("Start"), QStringLiteral("content_cut"), schemeColorOf(&ColorScheme::secondary));
    auto* frame = new ToolPageFrame({.title = QStringLiteral("Trim"), .glyph = QStringLiteral("content_cut"),
                                     .bottomBar = run,
                                     .appBar = {.badgeGlyph = 20, .tintedBadge = ToolPageTintedBadge{.side = 36}},
                                     .accent = schemeColorOf(&ColorScheme::secondary), .description = QStringLiteral("Cuts a part"),
                                     .blocks = true});
    ThemedPlacement placed(frame, lightTheme());
    QApplication::processEvents();
    const auto inkOf = [](const QLabel* glyph) { return test::pictureInk(glyph->pixmap().toImage()).value_or(QColor()); };
    auto* description = frame->findChild<QWidget*>(QStringLiteral("tool_page_description"));
    ASSERT_TRUE(frame->appBar()->badgeGlyph() && description);
    QLabel* info = nullptr;
    for (QLabel* label : description->findChildren<QLabel*>()) {
        info = label->pixmap().isNull() ? info : label;
    }
    ASSERT_TRUE(info);
    for (const ThemeData& theme : {lightTheme(), darkTheme(), lightTheme()}) {
        placed.setTheme(theme);
        QApplication::processEvents();
        const QColor secondary = theme.colorScheme.secondary;
        EXPECT_EQ(inkOf(frame->appBar()->badgeGlyph()), secondary) << "the badge, dark " << theme.colorScheme.isDark();
        EXPECT_EQ(inkOf(info), secondary) << "the description, dark " << theme.colorScheme.isDark();
        EXPECT_EQ(frame->accent(), secondary);
        EXPECT_TRUE(run->styleSheet().contains(QStringLiteral("background: ") + cssColor(secondary))) << run->styleSheet().toStdString();
    }
    EXPECT_NE(lightTheme().colorScheme.secondary, darkTheme().colorScheme.secondary) << "the themes tell the switch";
}

TEST(ToolPageFrame, AFixedHeightBarHoldsItsTitleInTheMiddleBesideABadgeInThePagesAccent)
{
    const QColor accent(200, 30, 30);
    ToolPageAppBarStyle style{.padding = {8, 0, 16, 0},
                              .height = 56,
                              .badgeGlyph = 20,
                              .tintedBadge = ToolPageTintedBadge{.side = 36}};
    auto* frame = new ToolPageFrame({.title = QStringLiteral("Trim"), .glyph = QStringLiteral("content_cut"),
                                     .content = new QLabel(QStringLiteral("work")), .appBar = style, .accent = fixedColor(accent),
                                     .keys = QStringLiteral("own")});
    ThemedPlacement placed(frame, lightTheme());
    frame->window()->resize(800, 600);
    QApplication::processEvents();

    ToolPageAppBar* bar = frame->appBar();
    EXPECT_EQ(bar->height(), 56);
    ASSERT_TRUE(bar->badge() && bar->badgeGlyph());
    EXPECT_EQ(bar->badge()->size(), QSize(36, 36));
    auto* title = bar->findChild<QWidget*>(QStringLiteral("own_title"));
    ASSERT_TRUE(title);
    EXPECT_NEAR(title->mapTo(bar, title->rect().center()).y(), bar->height() / 2, 1);
    // The square is a faint tint of the accent over the bar's ground, read where it is painted: a
    // new accent shows on the next paint as a bar built with it draws it.
    const auto badgeAt = [](ToolPageAppBar* of, QPoint at) { return of->badge()->grab().toImage().pixelColor(at); };
    const auto drawnWith = [&](const QColor& colour, const ToolPageAppBarStyle& look, QPoint at) {
        auto* other = new ToolPageFrame({.title = QStringLiteral("Other"), .glyph = QStringLiteral("content_cut"),
                                         .appBar = look, .accent = fixedColor(colour)});
        ThemedPlacement shown(other, lightTheme());
        other->window()->resize(800, 600);
        QApplication::processEvents();
        return std::pair{badgeAt(other->appBar(), at), other->appBar()->grab().toImage().pixelColor(2, 2)};
    };
    const QColor tint = badgeAt(bar, QPoint(18, 2));
    const QColor ground = bar->grab().toImage().pixelColor(2, 2);
    EXPECT_NE(tint, ground);
    EXPECT_NE(tint, accent);
    EXPECT_GT(tint.red() - tint.green(), ground.red() - ground.green()) << "leans to the red accent";
    const QColor next(30, 160, 30);
    frame->setAccent(fixedColor(next));
    EXPECT_EQ(frame->accent(), next);
    EXPECT_EQ(badgeAt(bar, QPoint(18, 2)), drawnWith(next, style, QPoint(18, 2)).first);
    EXPECT_NE(badgeAt(bar, QPoint(18, 2)), tint);

    // A square no larger than its glyph is the glyph alone: beside the glyph the bar's ground shows.
    ToolPageAppBarStyle bare = style;
    bare.badgeGlyph = 22;
    bare.tintedBadge = ToolPageTintedBadge{.side = 22};
    const auto [edge, bareGround] = drawnWith(accent, bare, QPoint(11, 0));
    EXPECT_EQ(edge, bareGround);

    // Without a tinted badge the bar keeps the shared one, and no glyph of its own to recolour.
    ToolPageFrame shared({.title = QStringLiteral("Crop"), .glyph = QStringLiteral("crop")});
    EXPECT_TRUE(shared.appBar()->badge());
    EXPECT_EQ(shared.appBar()->badgeGlyph(), nullptr);
}

// A page without settings: its work area, with the margins of a page with a panel, is the whole
// body, and nothing stands beside it.
TEST(ToolPageFrameTest, AContentOnlyPageHasItsWorkAreaAsTheWholeBody)
{
    QWidget page;
    ToolPageHolders alone = fillToolPageContent(&page, {.title = QStringLiteral("T")});
    EXPECT_EQ(alone.frame->body(), alone.contentHolder);
    EXPECT_EQ(alone.panelHolder, nullptr);
    QWidget other;
    ToolPageHolders beside = fillToolPage(&other, {.title = QStringLiteral("T")});
    EXPECT_NE(beside.frame->body(), beside.contentHolder);
    EXPECT_EQ(alone.contentHolder->layout()->contentsMargins(), beside.contentHolder->layout()->contentsMargins());
    EXPECT_EQ(alone.contentHolder->layout()->contentsMargins(), QMargins(16, 8, 16, 16));
    auto* shown = new QWidget;
    alone.showContent(shown);
    EXPECT_EQ(shown->parentWidget(), alone.contentHolder);
}

TEST(ToolPageFrameTest, EachHolderKeepsOnlyTheViewShownLast)
{
    QWidget page;
    ToolPageHolders frame = fillToolPage(&page, {.title = QStringLiteral("T")});
    struct Holder {
        const char* name;
        QWidget* holder;
        std::function<void(QWidget*)> show;
        QWidget* const* shown;
    };
    const Holder holders[] = {
        {"content", frame.contentHolder, [&](QWidget* w) { frame.showContent(w); }, &frame.content},
        {"panel", frame.panelHolder, [&](QWidget* w) { frame.showPanel(w); }, &frame.panel},
    };
    for (const Holder& h : holders) {
        auto* first = new QWidget;
        h.show(first);
        QPointer<QWidget> firstAlive(first);
        auto* second = new QWidget;
        h.show(second);
        EXPECT_EQ(*h.shown, second) << h.name;
        EXPECT_EQ(second->parentWidget(), h.holder) << h.name;
        ASSERT_EQ(h.holder->layout()->count(), 1) << h.name;
        EXPECT_EQ(h.holder->layout()->itemAt(0)->widget(), second) << h.name;
        ASSERT_TRUE(firstAlive) << h.name;  // deleted later: its own click handler may still be running
        EXPECT_EQ(first->parentWidget(), nullptr) << h.name;
    }
}

}  // namespace
}  // namespace tolvane
