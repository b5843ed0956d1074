#include "core/theme/app_theme.h"
#include "core/theme/color_lerp.h"
#include "core/theme/status_visual_theme.h"
#include "core/widgets/theme_context.h"
#include "core/widgets/tool_page/tool_result_card.h"

#include "testing/themed_placement/themed_placement.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdlib>

namespace tolvane {
namespace {

using test::ThemedPlacement;

ThemeData lightTheme()
{
    return AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
}

ThemeData darkTheme()
{
    return AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
}

ToolResultCard::Figures sizes()
{
    return {.beforeLabel = QStringLiteral("Before"), .before = QStringLiteral("10 KB"), .afterLabel = QStringLiteral("After"),
            .after = QStringLiteral("6 KB"), .change = QStringLiteral("-40%"), .changeKey = QStringLiteral("change")};
}

TEST(ToolResultCard, BesideRunsItsActionsAndPutsThemUnderTheTextWhenNarrow)
{
    for (const int width : {ToolResultCard::kCompactBelow + 100, ToolResultCard::kCompactBelow - 100}) {
        int opened = 0;
        int closed = 0;
        auto* card = new ToolResultCard({.arrangement = ToolResultCard::Arrangement::beside, .success = true,
                                         .message = QStringLiteral("Saved"), .messageKey = QStringLiteral("message"),
                                         .actions = {{QStringLiteral("open"), QStringLiteral("Open"), QStringLiteral("open_in_new"),
                                                      [&opened] { ++opened; }}},
                                         .closeKey = QStringLiteral("close"), .onClose = [&closed] { ++closed; }});
        ThemedPlacement placed(card, lightTheme());
        placed.view()->window()->resize(width, 300);
        QApplication::processEvents();
        auto* message = card->findChild<QLabel*>(QStringLiteral("message"));
        QPushButton* open = card->actionButton(QStringLiteral("open"));
        ASSERT_TRUE(message && open) << width;
        const QRect text(message->mapTo(card, QPoint(0, 0)), message->size());
        const QRect button(open->mapTo(card, QPoint(0, 0)), open->size());
        if (width < ToolResultCard::kCompactBelow) {
            EXPECT_GT(button.top(), text.bottom()) << width;
        } else {
            EXPECT_GT(button.left(), text.right()) << width;
        }
        open->click();
        card->findChild<QToolButton*>(QStringLiteral("close"))->click();
        EXPECT_EQ(opened, 1) << width;
        EXPECT_EQ(closed, 1) << width;
    }
}

TEST(ToolResultCard, WithoutACloseKeyThereIsNoCloseButton)
{
    ToolResultCard card({.arrangement = ToolResultCard::Arrangement::beside, .success = false, .message = QStringLiteral("Failed")});
    EXPECT_TRUE(card.findChildren<QToolButton*>().isEmpty());
    EXPECT_TRUE(card.findChildren<QPushButton*>().isEmpty());
}

// A failed conversion keeps to its message: the sizes and open buttons mean nothing without an output.
TEST(ToolResultCard, StackedShowsFiguresAndActionsOnlyOnSuccess)
{
    for (const bool success : {true, false}) {
        int opened = 0;
        ToolResultCard card({.arrangement = ToolResultCard::Arrangement::stacked, .success = success,
                             .message = QStringLiteral("Converted"), .figures = sizes(),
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

TEST(ToolResultCard, ASummaryIsASuccessWithItsCountsAndFigures)
{
    ToolResultCard card({.arrangement = ToolResultCard::Arrangement::summary, .message = QStringLiteral("Done"),
                         .detail = QStringLiteral("3/4"), .detailKey = QStringLiteral("count"), .figures = sizes()});
    EXPECT_TRUE(card.isSuccess());
    EXPECT_EQ(card.findChild<QLabel*>(QStringLiteral("count"))->text(), QStringLiteral("3/4"));
    EXPECT_EQ(card.findChild<QLabel*>(QStringLiteral("change"))->text(), QStringLiteral("-40%"));
}

bool near(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) <= 1 && std::abs(a.green() - b.green()) <= 1 && std::abs(a.blue() - b.blue()) <= 1;
}

// The tint is the status colour of the theme the card paints in, over the page's surface, at the
// strength of its arrangement; a theme change repaints it. A card that keeps the colours of the
// theme where it was built keeps them through both.
TEST(ToolResultCard, TheTintIsTheStatusColourOfTheThemeInForce)
{
    struct Case {
        ToolResultCard::Arrangement arrangement;
        bool success;
        double fill;
        bool coloursWhereBuilt;
    };
    const Case cases[] = {
        {ToolResultCard::Arrangement::beside, true, 0.08, false},
        {ToolResultCard::Arrangement::beside, false, 0.08, false},
        {ToolResultCard::Arrangement::stacked, true, 0.1, false},
        {ToolResultCard::Arrangement::stacked, false, 0.1, false},
        {ToolResultCard::Arrangement::stacked, true, 0.1, true},
    };
    for (const Case& c : cases) {
        auto* holder = new QWidget;
        auto* column = new QVBoxLayout(holder);
        column->setContentsMargins(20, 20, 20, 20);
        // Built apart, as pages build their cards: the theme where it is built is not the page's.
        const StatusVisualTheme built = statusVisualOf(themeOf(holder));
        auto* card = new ToolResultCard({.arrangement = c.arrangement, .success = c.success, .message = QStringLiteral("m"),
                                         .statusColoursWhereBuilt = c.coloursWhereBuilt});
        column->addWidget(card);
        ThemedPlacement placed(holder, lightTheme());
        placed.view()->window()->resize(700, 200);
        QApplication::processEvents();
        for (const ThemeData& theme : {lightTheme(), darkTheme()}) {
            placed.setTheme(theme);
            const StatusVisualTheme status = c.coloursWhereBuilt ? built : statusVisualOf(theme);
            const QColor under = placed.colourAt(holder, QPoint(4, 4));
            const QColor expected = lerpColor(under, c.success ? status.success : status.error, c.fill);
            const QColor shown = placed.colourAt(card, QPoint(6, card->height() / 2));
            EXPECT_TRUE(near(shown, expected)) << int(c.arrangement) << c.success << " shown " << shown.name().toStdString()
                                               << " expected " << expected.name().toStdString();
        }
    }
}

}  // namespace
}  // namespace tolvane
