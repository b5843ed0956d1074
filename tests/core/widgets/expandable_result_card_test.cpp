// The recognition result card: the copy button runs the copy action once per press, the toggle
// shows and hides the content and names what it will do, and an absent action has no button.

#include "core/widgets/cards/expandable_result_card.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QToolButton>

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

} // namespace
} // namespace tolvane
