// The reorderable card list dragged with the mouse, the drag running its own loop as on a desktop
// (through the reorder drag it shares with the stitch grid): a card dropped lower in the list is
// reported moved, and a list that its page builds again while one of its cards is dragged (a load
// landing in the drag's loop) is only deleted once the drag has ended: the drag holds on to the
// widget it is over. Freed blocks stay scribbled meanwhile, so a drag over a freed list fails.

#include "core/widgets/tool_page/reorderable_card_list.h"

#include "core/widgets/layout/clear_layout.h"

#include "testing/card_drag/card_drag.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/freed_memory/scribbled_frees.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

#include <optional>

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
        EXPECT_TRUE(test::pumpUntil([this] {
            const QRect last = list->card(2)->geometry();
            return last.top() > 0 && last.right() < list->viewport()->width();
        }));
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

TEST_F(ShownLists, AListBuiltAgainDuringADragOfItsCardIsDeletedOnlyOnceTheDragHasEnded)
{
    const QPointer<ReorderableCardList> dragged = list;
    bool keptInDrag = false;
    std::optional<test::ScribbledFrees> scribbled(std::in_place);
    const bool ran = test::dragWithMouse(
        at(0, CardPart::middle),
        [&] {
            // The page builds its list again, as it does when a file finishes loading, and the
            // event loop of the drag comes round to the deletions it has queued.
            retireWidget(list);
            build();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            keptInDrag = !dragged.isNull() && dragged->isHidden();
        },
        [this] { return at(2, CardPart::lowerHalf); });
    scribbled.reset();
    ASSERT_TRUE(ran) << "the drag ran no loop of its own";
    EXPECT_TRUE(keptInDrag) << "the list under the drag was deleted inside it";
    ASSERT_TRUE(test::pumpUntil([&] { return dragged.isNull(); })) << "the list built again was never deleted";
    EXPECT_TRUE(moves.isEmpty()) << "a drop on the new list is no move of the old one's card";
    // The new list goes on as before: a drag of its card moves.
    ASSERT_TRUE(test::dragWithMouse(at(0, CardPart::middle), [] {}, [this] { return at(2, CardPart::lowerHalf); }));
    ASSERT_TRUE(test::pumpUntil([this] { return !moves.isEmpty(); }));
    EXPECT_EQ(moves, QList<Move>{Move(0, 3)});
}

}  // namespace
}  // namespace tolvane
