#include "core/theme/app_theme.h"
#include "core/theme/color_lerp.h"
#include "core/theme/status_visual_theme.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/theme/theme_context.h"
#include "core/tool_run/tool_run.h"
#include "core/widgets/tool_page/file_result_card.h"
#include "core/widgets/tool_page/tool_result_card.h"

#include "tests/core/widgets/minimal_themes.h"
#include "testing/themed_placement/themed_placement.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdlib>
#include <memory>
#include <optional>

namespace tolvane {
namespace {

using test::ThemedPlacement;

using test::lightTheme;
using test::darkTheme;

// The two looks of the status layout the families use: actions beside the texts, or under them.
ToolResultCard::Style beside()
{
    return {.layout = ToolResultCard::Layout::statusActionsBesideWhenWide, .glyphSize = 28, .glyphGap = 12, .actionSpacing = 8};
}

ToolResultCard::Style stacked()
{
    return {.tintFill = 0.1, .tintBorder = 0.4, .messageLines = 4};
}

ToolResultCard::Figures sizes()
{
    return {.beforeLabel = QStringLiteral("Before"), .before = QStringLiteral("10 KB"), .afterLabel = QStringLiteral("After"),
            .after = QStringLiteral("6 KB"), .change = QStringLiteral("-40%"), .changeKey = QStringLiteral("change")};
}

// Beside while wide, the actions go under the texts below the compact width; beside at every
// width, they stay at the row's end.
TEST(ToolResultCard, BesideRunsItsActionsAndPutsThemUnderTheTextWhenNarrow)
{
    struct Case {
        ToolResultCard::Layout layout;
        int width;
        bool under;
    };
    const int compactBelow = ToolResultCard::kCompactWidth;
    const Case cases[] = {
        {ToolResultCard::Layout::statusActionsBesideWhenWide, compactBelow + 100, false},
        {ToolResultCard::Layout::statusActionsBesideWhenWide, compactBelow - 100, true},
        {ToolResultCard::Layout::statusActionsBeside, compactBelow - 100, false},
    };
    for (const auto& [layout, width, under] : cases) {
        int opened = 0;
        int closed = 0;
        ToolResultCard::Style style = beside();
        style.layout = layout;
        auto* card = new ToolResultCard(style, {.success = true,
                                                   .message = QStringLiteral("Saved"),
                                                   .actions = {{QStringLiteral("open"), QStringLiteral("Open"),
                                                                QStringLiteral("open_in_new"), [&opened] { ++opened; }}},
                                                   .onClose = [&closed] { ++closed; }});
        ThemedPlacement placed(card, lightTheme());
        placed.view()->window()->resize(width, 300);
        QApplication::processEvents();
        auto* message = card->findChild<QLabel*>(QStringLiteral("tool_page_result_message"));
        QPushButton* open = card->actionButton(QStringLiteral("open"));
        ASSERT_TRUE(message && open) << width;
        const QRect text(message->mapTo(card, QPoint(0, 0)), message->size());
        const QRect button(open->mapTo(card, QPoint(0, 0)), open->size());
        if (under) {
            EXPECT_GT(button.top(), text.bottom()) << width;
        } else {
            EXPECT_GT(button.left(), text.right()) << width << " in layout " << int(layout);
        }
        open->click();
        card->findChild<QToolButton*>(QStringLiteral("tool_page_result_close"))->click();
        EXPECT_EQ(opened, 1) << width;
        EXPECT_EQ(closed, 1) << width;
    }
}

TEST(ToolResultCard, WithoutAWayToCloseThereIsNoCloseButton)
{
    const ToolResultCard withoutAction(beside(), {.success = false, .message = QStringLiteral("Failed")});
    EXPECT_TRUE(withoutAction.findChildren<QToolButton*>().isEmpty());
    EXPECT_TRUE(withoutAction.findChildren<QPushButton*>().isEmpty());
    // A content that can close shows the button whatever the style, a failure too.
    const ToolResultCard closable(stacked(), {.success = false, .message = QStringLiteral("Failed"), .onClose = [] {}});
    EXPECT_EQ(closable.findChildren<QToolButton*>().size(), 1);
}

// The card names its parts from the prefix its page gives, the same in both layouts; a page that
// gives none keeps the shared tool page keys.
TEST(ToolResultCard, ItsPartsAreNamedFromThePagesPrefix)
{
    struct Case {
        const char* name;
        ToolResultCard::Layout layout;
        std::optional<QString> keys;
        QString prefix;
    };
    const Case cases[] = {
        {"status, given", ToolResultCard::Layout::status, QStringLiteral("crop"), QStringLiteral("crop")},
        {"summary, given", ToolResultCard::Layout::summary, QStringLiteral("crop"), QStringLiteral("crop")},
        {"status, none", ToolResultCard::Layout::status, std::nullopt, QStringLiteral("tool_page")},
    };
    for (const Case& c : cases) {
        ToolResultCard::Style style = beside();
        style.layout = c.layout;
        ToolResultContent content{.success = true, .message = QStringLiteral("Saved"), .detail = QStringLiteral("1 file"),
                                  .figures = sizes(), .onClose = [] {}};
        const auto shown = c.keys ? std::make_unique<ToolResultCard>(style, content, *c.keys)
                                  : std::make_unique<ToolResultCard>(style, content);
        const ToolResultCard& card = *shown;
        EXPECT_EQ(card.objectName(), c.prefix + QStringLiteral("_result")) << c.name;
        const auto* message = card.findChild<QLabel*>(c.prefix + QStringLiteral("_result_message"));
        const auto* detail = card.findChild<QLabel*>(c.prefix + QStringLiteral("_result_detail"));
        ASSERT_TRUE(message && detail) << c.name;
        EXPECT_EQ(message->text(), QStringLiteral("Saved")) << c.name;
        EXPECT_EQ(detail->text(), QStringLiteral("1 file")) << c.name;
        // The figures stand in plain or elided labels: both tell their text as the property.
        const auto* before = card.findChild<QWidget*>(c.prefix + QStringLiteral("_result_original"));
        const auto* after = card.findChild<QWidget*>(c.prefix + QStringLiteral("_result_processed"));
        ASSERT_TRUE(before && after) << c.name;
        EXPECT_EQ(before->property("text").toString(), QStringLiteral("10 KB")) << c.name;
        EXPECT_EQ(after->property("text").toString(), QStringLiteral("6 KB")) << c.name;
        if (c.layout == ToolResultCard::Layout::status) {
            // The close button is an icon: its words are what a pointer's tip and a screen reader tell.
            const auto* close = card.findChild<QToolButton*>(c.prefix + QStringLiteral("_result_close"));
            ASSERT_NE(close, nullptr) << c.name;
            EXPECT_FALSE(close->toolTip().isEmpty()) << c.name;
        }
    }
}

// A file's result names its parts one by one, as its page gives them; a part given no name has
// none, and no name of the card's own making is left behind.
TEST(FileResultCard, ItsPartsTakeTheNamesTheResultGives)
{
    const std::unique_ptr<ToolResultCard> card(fileResultCard({.success = true,
                                                               .message = QStringLiteral("Split"),
                                                               .detail = QStringLiteral("3 files"),
                                                               .onOpenFile = [] {},
                                                               .onOpenFolder = [] {},
                                                               .onClose = [] {},
                                                               .keys = {.message = QStringLiteral("x_message"),
                                                                        .close = QStringLiteral("x_close"),
                                                                        .open = QStringLiteral("x_open"),
                                                                        .folder = QStringLiteral("x_folder")}}));
    const auto* message = card->findChild<QLabel*>(QStringLiteral("x_message"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), QStringLiteral("Split"));
    EXPECT_NE(card->findChild<QToolButton*>(QStringLiteral("x_close")), nullptr);
    EXPECT_NE(card->actionButton(QStringLiteral("x_open")), nullptr);
    EXPECT_NE(card->actionButton(QStringLiteral("x_folder")), nullptr);
    EXPECT_TRUE(card->objectName().isEmpty());
    for (const QWidget* part : card->findChildren<QWidget*>()) {
        EXPECT_FALSE(part->objectName().startsWith(QStringLiteral("file_result"))) << part->objectName().toStdString();
    }
    bool detailShown = false;
    for (const QLabel* label : card->findChildren<QLabel*>()) {
        if (label->text() == QStringLiteral("3 files")) {
            detailShown = true;
            EXPECT_TRUE(label->objectName().isEmpty());
        }
    }
    EXPECT_TRUE(detailShown);
}

// A failed conversion keeps to its message: the sizes and open buttons mean nothing without an output.
TEST(ToolResultCard, StackedShowsFiguresAndActionsOnlyOnSuccess)
{
    for (const bool success : {true, false}) {
        int opened = 0;
        ToolResultCard card(stacked(), {.success = success,
                                        .message = QStringLiteral("Converted"),
                                        .figures = sizes(),
                                        .actions = {{QStringLiteral("open"), QStringLiteral("Open"), QStringLiteral("open_in_new"),
                                                     [&opened] { ++opened; }}}});
        EXPECT_EQ(card.isSuccess(), success);
        EXPECT_EQ(card.findChild<QLabel*>(QStringLiteral("change")) != nullptr, success) << success;
        QPushButton* open = card.actionButton(QStringLiteral("open"));
        EXPECT_EQ(open != nullptr, success) << success;
        if (open) {
            open->click();
            EXPECT_EQ(opened, 1);
        }
    }
}

// An action shows as a filled button when it asks for one, else as its layout's kind (a text
// button on the status row, an outlined one under a summary), and one not yet possible is there
// but cannot be pressed; a style without a glyph shows the texts alone, and a content's own glyph
// stands in for the status's.
TEST(ToolResultCard, ActionsKeepTheirKindAndStateAndTheGlyphIsTheStylesAndTheContents)
{
    int opened = 0;
    const ToolResultContent content{.success = true,
                                    .message = QStringLiteral("Done"),
                                    .actions = {{.key = QStringLiteral("plain"), .text = QStringLiteral("View")},
                                                {.key = QStringLiteral("filled"), .text = QStringLiteral("Open"), .glyph = QStringLiteral("folder_open"),
                                                 .run = [&opened] { ++opened; }, .filled = true},
                                                {.key = QStringLiteral("later"), .text = QStringLiteral("Later"), .glyph = QStringLiteral("schedule"),
                                                 .run = [&opened] { ++opened; }, .enabled = false}},
                                    .glyph = QStringLiteral("stop_circle")};
    struct Case {
        ToolResultCard::Layout layout;
        const char* key;
        ButtonVariant variant;
    };
    const Case kinds[] = {
        {ToolResultCard::Layout::status, "plain", ButtonVariant::text},
        {ToolResultCard::Layout::status, "filled", ButtonVariant::filled},
        {ToolResultCard::Layout::status, "later", ButtonVariant::text},
        {ToolResultCard::Layout::summary, "plain", ButtonVariant::outlined},
        {ToolResultCard::Layout::summary, "filled", ButtonVariant::filled},
        {ToolResultCard::Layout::summary, "later", ButtonVariant::outlined},
    };
    for (const Case& c : kinds) {
        ToolResultCard::Style style = stacked();
        style.layout = c.layout;
        auto* shown = new ToolResultCard(style, content);
        // Placed, so that its buttons take their glyphs as they do on a page.
        ThemedPlacement placed(shown, lightTheme());
        QApplication::processEvents();
        QPushButton* button = shown->actionButton(QString::fromLatin1(c.key));
        ASSERT_NE(button, nullptr) << c.key;
        EXPECT_EQ(button->property("buttonVariant").toInt(), int(c.variant)) << c.key << " in layout " << int(c.layout);
        // A button given no glyph takes no room for one.
        EXPECT_EQ(button->icon().isNull(), QByteArray(c.key) == "plain") << c.key;
    }

    auto* card = new ToolResultCard(stacked(), content);
    ThemedPlacement placed(card, lightTheme());
    QApplication::processEvents();
    card->actionButton(QStringLiteral("filled"))->click();
    EXPECT_FALSE(card->actionButton(QStringLiteral("later"))->isEnabled());
    card->actionButton(QStringLiteral("later"))->click();
    EXPECT_EQ(opened, 1);

    // The glyph is a fixed square label beside the message.
    const auto glyphs = [](const QWidget& shown) {
        int count = 0;
        for (const QLabel* label : shown.findChildren<QLabel*>()) {
            count += label->text().isEmpty() && label->minimumSize() == label->maximumSize() ? 1 : 0;
        }
        return count;
    };
    EXPECT_EQ(glyphs(*card), 1);
    ToolResultCard::Style textOnly = stacked();
    textOnly.glyphSize = 0;
    textOnly.messageLines = 0;
    const ToolResultCard plain(textOnly, {.success = true, .message = QStringLiteral("3 done, 1 failed")});
    EXPECT_EQ(glyphs(plain), 0);
    EXPECT_EQ(plain.findChild<QLabel*>(QStringLiteral("tool_page_result_message"))->text(), QStringLiteral("3 done, 1 failed"));
}

// A card given one content after another sets its parts in place, in either layout: the ones a
// content has are shown with its texts, the ones it has not are hidden, and an action's button
// runs the action of the content shown. No part it made is destroyed.
TEST(ToolResultCard, EachContentIsShownInThePartsTheCardMadeBefore)
{
    for (const ToolResultCard::Layout layout : {ToolResultCard::Layout::status, ToolResultCard::Layout::summary}) {
        SCOPED_TRACE(int(layout));
        QStringList ran;
        const auto action = [&ran](const char* key, const char* text) {
            return ToolResultCard::Action{.key = QString::fromLatin1(key), .text = QString::fromLatin1(text),
                                          .run = [&ran, text] { ran << QString::fromLatin1(text); }};
        };
        ToolResultCard::Style style = stacked();
        style.layout = layout;
        auto* card = new ToolResultCard(style, {.success = true, .message = QStringLiteral("First"), .figures = sizes(),
                                                .actions = {action("open", "Open"), action("folder", "Folder")}});
        ThemedPlacement placed(card, lightTheme());
        QApplication::processEvents();
        QList<QPointer<QWidget>> parts;
        for (QWidget* part : card->findChildren<QWidget*>()) {
            parts.append(part);
        }
        const auto message = [card] {
            const QWidget* shown = card->findChild<QWidget*>(QStringLiteral("tool_page_result_message"));
            return shown ? shown->property("text").toString() : QString();
        };
        EXPECT_EQ(message(), QStringLiteral("First"));

        card->setContent({.success = false, .message = QStringLiteral("Broke")});
        QApplication::processEvents();
        EXPECT_FALSE(card->isSuccess());
        EXPECT_EQ(card->actionButton(QStringLiteral("open")), nullptr) << "a failure has no actions";
        const QLabel* change = card->findChild<QLabel*>(QStringLiteral("change"));
        ASSERT_NE(change, nullptr);
        EXPECT_FALSE(change->isVisible()) << "nor figures";

        card->setContent({.success = true, .message = QStringLiteral("Second"), .figures = sizes(), .actions = {action("open", "Again")}});
        QApplication::processEvents();
        EXPECT_TRUE(card->isSuccess());
        EXPECT_TRUE(change->isVisible());
        QPushButton* open = card->actionButton(QStringLiteral("open"));
        ASSERT_NE(open, nullptr);
        EXPECT_TRUE(open->isVisible());
        EXPECT_EQ(open->text(), QStringLiteral("Again"));
        EXPECT_EQ(card->actionButton(QStringLiteral("folder")), nullptr);
        open->click();
        EXPECT_EQ(ran, QStringList{QStringLiteral("Again")}) << "the action of the content shown";
        EXPECT_EQ(message(), QStringLiteral("Second"));
        for (const QPointer<QWidget>& part : parts) {
            EXPECT_TRUE(part) << "a part the first content was shown in is gone";
        }
    }
}

TEST(ToolResultCard, ASummaryIsASuccessWithItsCountsAndFigures)
{
    ToolResultCard card({.layout = ToolResultCard::Layout::summary},
                        {.success = true, .message = QStringLiteral("Done"), .detail = QStringLiteral("3/4"), .figures = sizes()},
                        QStringLiteral("batch"));
    EXPECT_TRUE(card.isSuccess());
    EXPECT_EQ(card.findChild<QLabel*>(QStringLiteral("batch_result_detail"))->text(), QStringLiteral("3/4"));
    EXPECT_EQ(card.findChild<QLabel*>(QStringLiteral("change"))->text(), QStringLiteral("-40%"));
}

// The message is drawn in the colour of the status it tells unless its style gives a look of its
// own.
TEST(ToolResultCard, TheMessageTakesTheStatusColourUnlessItsLookHasItsOwn)
{
    const ThemeData theme = lightTheme();
    const StatusVisualTheme status = statusVisualOf(theme);
    // Wrapped in full: a plain label, whose palette tells its colour.
    ToolResultCard::Style wrapped = stacked();
    wrapped.messageLines = 0;
    ToolResultCard::Style ownColour = wrapped;
    ownColour.messageLook = styleLook(&TextTheme::bodyMedium, onSurface());
    struct Case {
        const char* name;
        ToolResultCard::Style style;
        bool success;
        bool warning;
        QColor colour;
    };
    const Case cases[] = {
        {"default, done", wrapped, true, false, status.success},
        {"default, done with a reservation", wrapped, true, true, status.warning},
        {"default, failed", wrapped, false, false, status.error},
        {"its own colour, failed", ownColour, false, false, theme.colorScheme.onSurface},
    };
    for (const Case& c : cases) {
        auto* card = new ToolResultCard(c.style, {.success = c.success, .message = QStringLiteral("m"), .warning = c.warning});
        ThemedPlacement placed(card, theme);
        QApplication::processEvents();
        auto* message = card->findChild<QWidget*>(QStringLiteral("tool_page_result_message"));
        ASSERT_NE(message, nullptr) << c.name;
        EXPECT_EQ(message->palette().color(QPalette::WindowText).rgb(), c.colour.rgb()) << c.name;
    }
}

bool near(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) <= 1 && std::abs(a.green() - b.green()) <= 1 && std::abs(a.blue() - b.blue()) <= 1;
}

// The tint is the status colour of the theme the card paints in, over the page's surface, at the
// strength of its arrangement; a theme change repaints it.
TEST(ToolResultCard, TheTintIsTheStatusColourOfTheThemeInForce)
{
    struct Case {
        const char* name;
        ToolResultCard::Style style;
        bool success;
        double fill;
        bool warning = false;
    };
    ToolResultCard::Style bare = stacked();
    bare.tintFill = 0;
    bare.tintBorder = 0;
    const Case cases[] = {
        {"beside, done", beside(), true, 0.08},
        {"beside, failed", beside(), false, 0.08},
        {"stacked, done", stacked(), true, 0.1},
        {"stacked, failed", stacked(), false, 0.1},
        {"stacked, done with a reservation", stacked(), true, 0.1, true},
        {"no card: the page shows through", bare, true, 0},
    };
    for (const Case& c : cases) {
        auto* holder = new QWidget;
        auto* column = new QVBoxLayout(holder);
        column->setContentsMargins(20, 20, 20, 20);
        // Built apart, as pages build their cards: the theme where it is built is not the page's.
        auto* card = new ToolResultCard(c.style, {.success = c.success, .message = QStringLiteral("m"), .warning = c.warning});
        column->addWidget(card);
        ThemedPlacement placed(holder, lightTheme());
        placed.view()->window()->resize(700, 200);
        QApplication::processEvents();
        for (const ThemeData& theme : {lightTheme(), darkTheme()}) {
            placed.setTheme(theme);
            const StatusVisualTheme status = statusVisualOf(theme);
            const QColor under = placed.colourAt(holder, QPoint(4, 4));
            const QColor tone = !c.success ? status.error : c.warning ? status.warning : status.success;
            const QColor expected = lerpColor(under, tone, c.fill);
            const QColor shown = placed.colourAt(card, QPoint(6, card->height() / 2));
            EXPECT_TRUE(near(shown, expected)) << c.name << " shown " << shown.name().toStdString()
                                               << " expected " << expected.name().toStdString();
        }
    }
}

// Following a run, the card is there only once the run has ended with something to show, shows
// that end, and is left empty again when the run starts anew.
TEST(ToolResultCard, FollowingARunItShowsEachEndOnlyOnceItCame)
{
    QObject page;
    bool fails = false;
    auto* run = new ToolRun<int>({.prepare = [&]() -> std::optional<ToolRunJob<int>> {
                                      return ToolRunJob<int>{.work = [fails](ToolRunContext) -> QCoro::Task<int> { co_return fails ? -1 : 7; }};
                                  },
                                  .failureOf = [](const int& value) {
                                      return value < 0 ? std::optional<QString>(QStringLiteral("broke")) : std::nullopt;
                                  },
                                  .shown = [](const ToolRunState<int>& state) -> std::optional<ToolResultContent> {
                                      if (state.status.phase != ToolRunPhase::done) {
                                          return std::nullopt;
                                      }
                                      return ToolResultContent{.success = true, .message = QString::number(*state.result)};
                                  }},
                                 &page);
    ToolResultCard card(stacked(), *run);
    card.setObjectName(QStringLiteral("result"));
    const auto message = [&card] {
        const QList<ElidedLabel*> labels = card.findChildren<ElidedLabel*>();
        return labels.size() == 1 ? labels.first()->text() : QString();
    };
    EXPECT_TRUE(card.isHidden());
    ASSERT_TRUE(run->start());
    QApplication::processEvents();
    EXPECT_FALSE(card.isHidden());
    EXPECT_TRUE(card.isSuccess());
    EXPECT_EQ(message(), QStringLiteral("7"));
    fails = true;
    ASSERT_TRUE(run->start());
    QApplication::processEvents();
    EXPECT_FALSE(card.isSuccess());
    EXPECT_EQ(message(), QStringLiteral("broke"));
    run->reset();
    EXPECT_TRUE(card.isHidden());
}

}  // namespace
}  // namespace tolvane
