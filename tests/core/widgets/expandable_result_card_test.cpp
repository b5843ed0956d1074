// The recognition result card: the copy button runs the copy action once per press, the toggle
// shows and hides the content and names what it will do, a press on the rest of the header folds
// it too but a press on its buttons or the content does not, an absent action has no button, and
// the card paints its themed surface (a screenshot for a person to look at).

#include "core/widgets/cards/expandable_result_card.h"

#include "core/theme/app_theme.h"
#include "core/widgets/text/themed_text.h"
#include "testing/themed_placement/themed_placement.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {
namespace {

TEST(ExpandableResultCard, CopyRunsTheActionAndTheToggleHidesTheContent)
{
    int copies = 0;
    auto* content = new QLabel(QStringLiteral("第一行"));
    ExpandableResultCard card({.title = QStringLiteral("文本行"), .content = content, .summary = QStringLiteral("1 行"),
        .onCopy = [&copies]() -> QCoro::Task<void> {
            ++copies;
            co_return;
        }});
    card.show();
    ASSERT_NE(card.copyButton(), nullptr);
    EXPECT_EQ(card.copyButton()->toolTip(), QStringLiteral("common.copy"));
    EXPECT_EQ(card.openButton(), nullptr) << "no open action, no button";

    card.copyButton()->click();
    card.copyButton()->click();
    EXPECT_EQ(copies, 2);

    EXPECT_TRUE(content->isVisible());
    EXPECT_EQ(card.toggleButton()->toolTip(), QStringLiteral("common.collapse"));
    card.toggleButton()->click();
    EXPECT_FALSE(content->isVisible());
    EXPECT_EQ(card.toggleButton()->toolTip(), QStringLiteral("common.expand"));
}

TEST(ExpandableResultCard, TheOpenButtonRunsItsAction)
{
    bool opened = false;
    ExpandableResultCard card({.title = QStringLiteral("表格"), .onOpenInNewWindow = [&opened] { opened = true; },
        .initiallyExpanded = false});
    ASSERT_NE(card.openButton(), nullptr);
    EXPECT_EQ(card.copyButton(), nullptr);
    card.openButton()->click();
    EXPECT_TRUE(opened);
    EXPECT_FALSE(card.expanded());
}

TEST(ExpandableResultCard, APressOnTheHeaderOutsideItsButtonsFoldsIt)
{
    int copies = 0;
    auto* content = new QLabel(QStringLiteral("第一行"));
    ExpandableResultCard card({.title = QStringLiteral("文本行"), .content = content, .summary = QStringLiteral("1 行"),
        .onOpenInNewWindow = [] {}, .openTooltip = QStringLiteral("在新页面中打开"),
        .onCopy = [&copies]() -> QCoro::Task<void> {
            ++copies;
            co_return;
        }, .key = QStringLiteral("lines")});
    card.resize(400, 200);
    card.show();
    QWidget* header = card.header();
    const QPoint title(30, header->height() / 2);

    QTest::mouseClick(header, Qt::LeftButton, {}, title);
    EXPECT_FALSE(card.expanded());
    EXPECT_FALSE(content->isVisible());
    QTest::mouseClick(card.copyButton(), Qt::LeftButton);
    QTest::mouseClick(card.openButton(), Qt::LeftButton);
    EXPECT_EQ(copies, 1);
    EXPECT_FALSE(card.expanded()) << "its buttons keep their presses";
    QTest::mouseClick(header, Qt::LeftButton, {}, title);
    EXPECT_TRUE(card.expanded());
    QTest::mouseClick(content, Qt::LeftButton);
    EXPECT_TRUE(card.expanded()) << "the content is not the header";

    EXPECT_EQ(card.openButton()->toolTip(), QStringLiteral("在新页面中打开"));
    EXPECT_EQ(card.findChild<QToolButton*>(QStringLiteral("lines_copy")), card.copyButton());
}

TEST(ExpandableResultCard, PaintsItsThemedSurface)
{
    test::allowShownData({QStringLiteral("文本行"), QStringLiteral("行"), QStringLiteral("第一行"), QStringLiteral("第二行")});
    const ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    auto* content = themedLabel(QStringLiteral("第一行\n第二行"), styleLook(&TextTheme::bodyMedium, onSurface()));
    auto* card = new ExpandableResultCard({.title = QStringLiteral("文本行"), .icon = AppIcon::article,
        .content = content, .summary = QStringLiteral("2 行"), .onOpenInNewWindow = [] {},
        .onCopy = []() -> QCoro::Task<void> { co_return; }});
    // On a page the card takes its own height at the top of a column.
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    card->setParent(page);
    column->addWidget(card);
    column->addStretch();
    test::ThemedPlacement placed(page, theme);
    QCoreApplication::processEvents();

    EXPECT_TRUE(content->isVisible());
    EXPECT_EQ(placed.colourAt(card, QPoint(card->width() / 2, 4)), theme.colorScheme.surfaceContainerLow);
    EXPECT_TRUE(test::saveTestScreenshot(placed.frame(), QStringLiteral("expandable_result_card.png")));
}

} // namespace
} // namespace tolvane
