// The reorderable card list dragged with the mouse, the drag running its own loop as on a desktop
// (through the reorder drag it shares with the stitch grid): a card dropped lower in the list is
// reported moved.

#include "core/widgets/tool_page/reorderable_card_list.h"

#include "testing/card_drag/card_drag.h"
#include "testing/fake_node_agent/pump_until.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

namespace tolvane {
namespace {

using test::CardPart;
using test::MousePlace;
using Move = std::pair<int, int>;

// A window showing a list of three cards, and the moves it reports.
class ShownLists : public ::testing::Test {
protected:
    ShownLists()
    {
        window.resize(300, 400);
        new QVBoxLayout(&window);
        build();
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    void build()
    {
        list = new ReorderableCardList(
            QStringLiteral("cards"), 3,
            [](int i) {
                auto* card = new QLabel(QString::number(i));
                card->setFixedHeight(40);
                return card;
            },
            [this](int from, int to) { moves.append({from, to}); });
        window.layout()->addWidget(list);
        EXPECT_TRUE(test::pumpUntil([this] { return list->card(2)->geometry().top() > 0; }));
    }
    MousePlace at(int row, CardPart part) const { return {list->viewport(), test::cardPoint(*list, row, part)}; }

    QWidget window;
    QPointer<ReorderableCardList> list;
    QList<Move> moves;
};

TEST_F(ShownLists, ACardDraggedDownWithTheMouseIsReportedMoved)
{
    ASSERT_TRUE(test::dragWithMouse(at(0, CardPart::middle), [] {}, [this] { return at(2, CardPart::lowerHalf); }))
        << "the drag ran no loop of its own";
    ASSERT_TRUE(test::pumpUntil([this] { return !moves.isEmpty(); }));
    EXPECT_EQ(moves, QList<Move>{Move(0, 3)});
}

}  // namespace
}  // namespace tolvane
