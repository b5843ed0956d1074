// A main area with its settings panel below it (a window too narrow for the panel beside it):
// the main area keeps the height its parts need, however much the panel would take, and a part
// added to it later (an outcome card) gets its room at once; the panel gives way down to its
// own least. And a flow of buttons is never laid lower than its buttons.

#include "core/widgets/layout/adaptive_side_panel.h"
#include "core/widgets/layout/flow_layout.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace tolvane {
namespace {

// A column of fixed parts, the least height of each given.
QWidget* columnOf(std::initializer_list<int> heights)
{
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const int height : heights) {
        auto* part = new QLabel(QStringLiteral("part"));
        part->setMinimumHeight(height);
        layout->addWidget(part);
    }
    return column;
}

QScrollArea* scrollingPanel(int contentHeight)
{
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(columnOf({contentHeight}));
    return scroll;
}

void settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
}

TEST(StackedSidePanel, TheMainAreaKeepsTheHeightItsPartsNeedAndThePanelScrolls)
{
    struct Case {
        const char* what;
        int bodyHeight;
        std::initializer_list<int> mainParts;
        int panelContent;
        int mainHeight;  // what the main area gets
    };
    const Case cases[] = {
        // The panel's whole height (at most 200) leaves the main area more than it needs.
        {"room for both", 700, {100, 80}, 600, 500},
        // 200 for the panel would leave 340 of the 400 a drop zone and its margins need.
        {"a tall drop zone", 540, {400}, 600, 400},
        // A file card, a preview and an outcome card: the panel keeps only what is left.
        {"the outcome card", 500, {90, 150, 110}, 600, 350},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto body = std::make_unique<AdaptiveSidePanelLayout>(AdaptiveSidePanelLayout::Settings{
            .primary = columnOf(c.mainParts), .sidePanel = scrollingPanel(c.panelContent), .stackedSidePanelMaxHeight = 200});
        body->resize(744, c.bodyHeight);
        body->show();
        settle();
        EXPECT_EQ(body->primary()->height(), c.mainHeight);
        EXPECT_EQ(body->primary()->height() + body->panelScope()->height(), c.bodyHeight);
    }
}

TEST(StackedSidePanel, APartAddedToTheMainAreaLaterGetsItsRoom)
{
    QWidget* main = columnOf({200});
    AdaptiveSidePanelLayout body({.primary = main, .sidePanel = scrollingPanel(600), .stackedSidePanelMaxHeight = 200});
    body.resize(744, 540);
    body.show();
    settle();
    EXPECT_EQ(main->height(), 540 - 200);
    auto* card = new QLabel(QStringLiteral("outcome"));
    card->setMinimumHeight(250);
    main->layout()->addWidget(card);
    settle();
    EXPECT_EQ(main->height(), 450);
    EXPECT_EQ(card->height(), 250);
}

TEST(FlowOfButtons, ItsLeastHeightHoldsItsButtonsAtTheirHeight)
{
    QWidget row;
    auto* flow = new FlowLayout(12, 8, &row);
    // Their own least is lower than the height the flow lays them at (their preferred one), as
    // the app's buttons, whose least is less than their padded text.
    for (const char* text : {"Add images", "Add folder"}) {
        auto* button = new QPushButton(QString::fromLatin1(text));
        button->setMinimumHeight(10);
        flow->addWidget(button);
    }
    const int buttonHeight = flow->itemAt(0)->sizeHint().height();
    ASSERT_LT(flow->itemAt(0)->minimumSize().height(), buttonHeight);
    EXPECT_GE(flow->minimumSize().height(), buttonHeight);
}

}  // namespace
}  // namespace tolvane
