// The reorderable card list: where a dropped card lands in either look, how the cards stand, what
// a drag started by the mouse carries and when the owner hears of a move; the owner's cards put in,
// moved and taken out with no work on the cards that stay (also those put in at the top), in the
// Tab order of the rows, and read by a screen reader as a list of named items.

#include "core/widgets/tool_page/reorderable_card_list.h"

#include "core/widgets/focus/focus_order.h"
#include "core/widgets/text/elided_label.h"

#include "testing/card_drag/card_drag.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/peak_memory/peak_memory.h"

#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QChildEvent>
#include <QDrag>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <malloc.h>

#include <algorithm>

#include <memory>
#include <optional>

namespace tolvane {
namespace {

using test::CardPart;
using Look = ReorderableCardList::Look;
using Move = std::pair<int, int>;

const Look kSpaced{};
const Look kFlushLifted{.cardGap = 8, .gapBelowOnly = true, .lift = true};

// Three cards 40 high in a list shown in a window of its own, and the moves it reports.
struct ShownList {
    explicit ShownList(const Look& look)
        : list(*new ReorderableCardList(
              QStringLiteral("cards"), 3,
              [](int i) {
                  auto* card = new QLabel(QString::number(i));
                  card->setFixedHeight(40);
                  return card;
              },
              [this](int from, int to) { moves.append({from, to}); }, look, &window))
    {
        window.resize(300, 400);
        list.setGeometry(0, 0, 300, 400);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_TRUE(test::pumpUntil([this] { return list.card(2)->geometry().top() > 0; }));
    }

    QWidget window;
    QList<Move> moves;
    ReorderableCardList& list;
};

// The spaced cards keep the view's spacing around each of them (twice the spacing between two
// cards); the flush ones fill the list's width from
// its top edge, with the gap under each.
TEST(ReorderableCardList, TheCardsStandAsTheLookSetsThem)
{
    struct Case {
        const char* name;
        Look look;
        QRect first;
        int gap;
    };
    const Case cases[] = {
        {"spaced", kSpaced, QRect(4, 4, 292, 40), 8},
        {"flush", kFlushLifted, QRect(0, 0, 300, 40), 8},
    };
    for (const Case& c : cases) {
        ShownList shown(c.look);
        EXPECT_EQ(shown.list.card(0)->geometry(), c.first) << c.name;
        EXPECT_EQ(shown.list.card(1)->y() - shown.list.card(0)->geometry().bottom() - 1, c.gap) << c.name;
        EXPECT_EQ(shown.list.card(1)->width(), c.first.width()) << c.name;
        // The list marks no row, so a click on a card leaves the focus where it was.
        EXPECT_EQ(shown.list.focusPolicy(), Qt::NoFocus) << c.name;
    }
}

// A card that would rather be wider than the list (a long name it can cut) takes the list's width:
// the list never scrolls sideways.
TEST(ReorderableCardList, ACardWiderThanTheListTakesItsWidth)
{
    for (const Look& look : {kSpaced, kFlushLifted}) {
        QWidget window;
        auto* list = new ReorderableCardList(
            QStringLiteral("cards"), 1, [](int) { return new ElidedLabel(QString(200, QLatin1Char('x')), 1); }, [](int, int) {}, look, &window);
        window.resize(200, 300);
        list->setGeometry(0, 0, 200, 300);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_GT(list->card(0)->sizeHint().width(), 200);
        ASSERT_TRUE(test::pumpUntil([&] { return list->card(0)->width() > 0; }));
        const int margin = look.gapBelowOnly ? 0 : look.cardGap;
        EXPECT_EQ(list->card(0)->width(), 200 - 2 * margin) << look.cardGap;
        EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0) << look.cardGap;
    }
}

// A card lands before the first card whose middle lies below the drop, gaps and the room under the
// last card included; dropped on itself or just below itself it stays.
TEST(ReorderableCardList, ADroppedCardLandsBetweenTheCardsAroundIt)
{
    enum class Target { lowerHalfOfLast, upperHalfOfFirst, middleOfItself, upperHalfOfNext, gapAfterSecond, belowTheLast };
    struct Case {
        const char* name;
        int from;
        Target target;
        std::optional<Move> move;
    };
    const Case cases[] = {
        {"down past the last", 0, Target::lowerHalfOfLast, Move{0, 3}},
        {"up onto the first", 2, Target::upperHalfOfFirst, Move{2, 0}},
        {"on itself", 1, Target::middleOfItself, std::nullopt},
        {"just below itself", 0, Target::upperHalfOfNext, std::nullopt},
        {"into a gap", 0, Target::gapAfterSecond, Move{0, 2}},
        {"under every card", 0, Target::belowTheLast, Move{0, 3}},
    };
    for (const Look& look : {kSpaced, kFlushLifted}) {
        for (const Case& c : cases) {
            ShownList shown(look);
            ReorderableCardList& list = shown.list;
            const QRect second = list.card(1)->geometry();
            const QRect last = list.card(2)->geometry();
            const QPoint at = c.target == Target::lowerHalfOfLast    ? test::cardPoint(list, 2, CardPart::lowerHalf)
                              : c.target == Target::upperHalfOfFirst ? test::cardPoint(list, 0, CardPart::upperHalf)
                              : c.target == Target::middleOfItself   ? test::cardPoint(list, c.from, CardPart::middle)
                              : c.target == Target::upperHalfOfNext  ? test::cardPoint(list, c.from + 1, CardPart::upperHalf)
                              : c.target == Target::gapAfterSecond   ? QPoint(20, (second.bottom() + last.top()) / 2)
                                                                     : QPoint(20, last.bottom() + 30);
            EXPECT_TRUE(test::dropCard(list, c.from, at)) << c.name;
            EXPECT_EQ(shown.moves, c.move ? QList<Move>{*c.move} : QList<Move>{}) << c.name << " gap " << look.cardGap;
            if (c.move) {
                // The view shows the new order too.
                EXPECT_EQ(qobject_cast<QLabel*>(list.card(c.move->second > c.from ? c.move->second - 1 : c.move->second))->text(),
                          QString::number(c.from))
                    << c.name;
            }
        }
    }
}

// A drag carries its own list's mark: the cards of another list, or one already gone, are refused.
TEST(ReorderableCardList, ACardOfAnotherListIsRefused)
{
    ShownList shown(kSpaced);
    ShownList other(kSpaced);
    const std::unique_ptr<QMimeData> foreign(other.list.dragData(0));
    EXPECT_FALSE(test::dropData(shown.list, *foreign, test::cardPoint(shown.list, 2, CardPart::lowerHalf)));
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.pdf"))});
    EXPECT_FALSE(test::dropData(shown.list, files, test::cardPoint(shown.list, 2, CardPart::lowerHalf)));
    EXPECT_TRUE(shown.moves.isEmpty());
    EXPECT_TRUE(other.moves.isEmpty());
    // Its own card, dropped at the same place, is taken.
    EXPECT_TRUE(test::dropCard(shown.list, 0, test::cardPoint(shown.list, 2, CardPart::lowerHalf)));
    EXPECT_EQ(shown.moves, QList<Move>{Move(0, 3)});
}

// Watches a window for the drag it is given to own.
class DragCatcher : public QObject {
public:
    explicit DragCatcher(QWidget* window) { window->installEventFilter(this); }
    QPointer<QDrag> drag;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded) {
            if (auto* added = qobject_cast<QDrag*>(static_cast<QChildEvent*>(event)->child())) {
                drag = added;
            }
        }
        return false;
    }
};

// Pressed and moved past the drag distance, a card starts a drag owned by the window (the list may
// go while it runs), showing the card lifted or as the view draws a selected row, held where it was
// pressed; dropped, what it carries moves that card. A shorter move starts none.
TEST(ReorderableCardList, TheMouseDragsACardThatItsDropMoves)
{
    struct Case {
        const char* name;
        Look look;
        int margin;  // around the card in the picture, for the shadow
    };
    const Case cases[] = {{"spaced", kSpaced, 0}, {"lifted", kFlushLifted, 12}};
    for (const Case& c : cases) {
        ShownList shown(c.look);
        ReorderableCardList& list = shown.list;
        DragCatcher catcher(list.window());
        const QRect card = list.card(0)->geometry();
        const QPoint pressed = card.topLeft() + QPoint(30, 10);
        QTest::mousePress(list.viewport(), Qt::LeftButton, {}, pressed);
        QMouseEvent near(QEvent::MouseMove, QPointF(pressed + QPoint(1, 1)), list.viewport()->mapToGlobal(QPointF(pressed + QPoint(1, 1))),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &near);
        EXPECT_TRUE(catcher.drag.isNull()) << c.name;
        const QPoint far = pressed + QPoint(0, QApplication::startDragDistance() + 60);
        QMouseEvent away(QEvent::MouseMove, QPointF(far), list.viewport()->mapToGlobal(QPointF(far)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &away);  // the test platform ends the drag at once
        ASSERT_FALSE(catcher.drag.isNull()) << c.name;
        QDrag* drag = catcher.drag;
        EXPECT_EQ(drag->parent(), list.window()) << c.name;
        EXPECT_EQ(drag->source(), &list) << c.name;
        const qreal ratio = drag->pixmap().devicePixelRatio();
        EXPECT_EQ(drag->pixmap().size() / ratio, card.size() + QSize(2 * c.margin, 2 * c.margin)) << c.name;
        EXPECT_EQ(drag->hotSpot(), QPoint(30, 10) + QPoint(c.margin, c.margin)) << c.name;
        EXPECT_TRUE(shown.moves.isEmpty()) << c.name;
        EXPECT_TRUE(test::dropData(list, *drag->mimeData(), test::cardPoint(list, 2, CardPart::lowerHalf))) << c.name;
        EXPECT_EQ(shown.moves, QList<Move>{Move(0, 3)}) << c.name;
        QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, far);
    }
}

// Sends a drop of the list's own card `from` at `at` and returns at once, the event loop not run.
void dropOnly(ReorderableCardList& list, int from, QPoint at)
{
    const std::unique_ptr<QMimeData> data(list.dragData(from));
    QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list.viewport(), &enter);
    QDropEvent drop(QPointF(at), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list.viewport(), &drop);
}

// The owner sets its entries on a move, so it hears of the move only once the drop is over.
TEST(ReorderableCardList, AMoveIsReportedOnceTheDropIsOver)
{
    ShownList shown(kSpaced);
    EXPECT_EQ(shown.list.objectName(), QStringLiteral("cards"));
    ASSERT_EQ(shown.list.count(), 3);
    dropOnly(shown.list, 0, test::cardPoint(shown.list, 2, CardPart::lowerHalf));
    EXPECT_TRUE(shown.moves.isEmpty());
    EXPECT_EQ(qobject_cast<QLabel*>(shown.list.card(2))->text(), QStringLiteral("0")) << "the list moved the card at the drop";
    QApplication::processEvents();
    EXPECT_EQ(shown.moves, QList<Move>{Move(0, 3)});
}

// An owner that keeps one card an entry puts a card in, moves one and takes one out in place: the
// other cards stay the widgets they were, a card moved is the same card at its new row, the one
// taken out goes once the event loop is back, and none of it is reported as the user's move; a
// drop afterwards still is.
TEST(ReorderableCardList, TheOwnersCardsArePutInMovedAndTakenOutInPlace)
{
    ShownList shown(kFlushLifted);
    ReorderableCardList& list = shown.list;
    const auto texts = [&list] {
        QStringList texts;
        for (int row = 0; row < list.count(); ++row) {
            texts.append(qobject_cast<QLabel*>(list.card(row))->text());
        }
        return texts.join(QLatin1Char(','));
    };
    const QPointer<QWidget> first = list.card(0);
    const QPointer<QWidget> last = list.card(2);
    auto* added = new QLabel(QStringLiteral("new"));
    added->setFixedHeight(40);
    list.insertCard(1, added);
    EXPECT_EQ(texts(), QStringLiteral("0,new,1,2"));
    ASSERT_TRUE(test::pumpUntil([&] { return list.card(2)->y() > added->geometry().bottom(); })) << "the card put in takes its row";

    list.moveCard(0, 4);
    EXPECT_EQ(texts(), QStringLiteral("new,1,2,0"));
    EXPECT_EQ(list.card(3), first.data());
    list.moveCard(2, 0);
    EXPECT_EQ(texts(), QStringLiteral("2,new,1,0"));
    EXPECT_EQ(list.card(0), last.data());

    const QPointer<QWidget> taken = list.card(2);
    list.removeCard(2);
    EXPECT_EQ(texts(), QStringLiteral("2,new,0"));
    ASSERT_FALSE(taken.isNull()) << "deleted only once the event loop is back";
    EXPECT_TRUE(taken->isHidden());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_TRUE(taken.isNull());
    EXPECT_FALSE(first.isNull());
    EXPECT_FALSE(last.isNull());
    EXPECT_TRUE(shown.moves.isEmpty()) << "the owner's own moves are not reported back to it";

    EXPECT_TRUE(test::dropCard(list, 0, test::cardPoint(list, 2, CardPart::lowerHalf)));
    EXPECT_EQ(shown.moves, QList<Move>{Move(0, 3)});
    EXPECT_EQ(texts(), QStringLiteral("new,0,2"));
}

// A move still waiting to be reported when its list goes (the page closed on the drop) is dropped.
TEST(ReorderableCardList, AMovePendingWhenTheListGoesIsNotReported)
{
    int moves = 0;
    auto window = std::make_unique<QWidget>();
    auto* list = new ReorderableCardList(
        QStringLiteral("rows"), 2,
        [](int i) {
            auto* card = new QLabel(QString::number(i));
            card->setFixedHeight(40);
            return card;
        },
        [&moves](int, int) { ++moves; }, {}, window.get());
    window->resize(300, 400);
    list->setGeometry(0, 0, 300, 400);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    dropOnly(*list, 0, test::cardPoint(*list, 1, CardPart::lowerHalf));
    window.reset();
    QApplication::processEvents();
    EXPECT_EQ(moves, 0);
}

// Counts the moves and resizes a widget takes.
class PlacedCount : public QObject {
public:
    int placed = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        placed += event->type() == QEvent::Move || event->type() == QEvent::Resize ? 1 : 0;
        return false;
    }
};

// A page between a button above the list and one below it, the list's cards with two buttons each.
struct PagedList {
    PagedList()
    {
        auto* column = new QVBoxLayout(&window);
        above = new QPushButton(QStringLiteral("above"));
        list = new ReorderableCardList(QStringLiteral("cards"), 0, {}, [](int, int) {}, kFlushLifted);
        below = new QPushButton(QStringLiteral("below"));
        column->addWidget(above);
        column->addWidget(list, 1);
        column->addWidget(below);
        window.resize(300, 600);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QWidget* card(const QString& name)
    {
        auto* card = new QWidget;
        card->setObjectName(name);
        card->setAccessibleName(name + QStringLiteral(" named"));
        card->setFixedHeight(40);
        auto* row = new QHBoxLayout(card);
        for (const char* part : {"a", "b"}) {
            auto* button = new QPushButton(QString::fromLatin1(part));
            button->setObjectName(name + QLatin1Char('.') + QString::fromLatin1(part));
            row->addWidget(button);
        }
        return card;
    }

    // The names of the stops Tab reaches in the window, in its order.
    QString tabOrder() const
    {
        QStringList names;
        for (const QWidget* stop : tabStopsBySection({const_cast<QWidget*>(&window)})) {
            names << (stop->objectName().isEmpty() ? qobject_cast<const QPushButton*>(stop)->text() : stop->objectName());
        }
        return names.join(QLatin1Char(' '));
    }

    QWidget window;
    QPushButton* above;
    ReorderableCardList* list;
    QPushButton* below;
};

// An item of the list is read by its card's own name, or, for a card given none, by the texts it
// shows: an item read with no name tells a screen reader's user nothing of the file it stands for.
TEST(ReorderableCardList, EachItemIsReadByItsCardsNameOrElseByTheTextsItShows)
{
    PagedList page;
    auto* unnamed = new QWidget;
    auto* row = new QHBoxLayout(unnamed);
    row->addWidget(new QLabel(QStringLiteral("a.pdf")));
    row->addWidget(new QLabel(QStringLiteral("16 pages")));
    page.list->appendCards({page.card(QStringLiteral("c0")), unnamed});
    QApplication::processEvents();
    const auto itemName = [](QWidget* card) {
        QAccessibleInterface* item = QAccessible::queryAccessibleInterface(card);
        EXPECT_EQ(item->role(), QAccessible::ListItem);
        return item->text(QAccessible::Name);
    };
    EXPECT_EQ(itemName(page.list->card(0)), QStringLiteral("c0 named"));
    const QString read = itemName(unnamed);
    EXPECT_TRUE(read.contains(QStringLiteral("a.pdf")) && read.contains(QStringLiteral("16 pages"))) << read.toStdString();
}

// The owner's cards set in one go: cards put in at the end leave every card above them where it
// stood (no move, no resize), a card no longer given is retired, the others take their new rows,
// and Tab goes through the cards' buttons in the rows' order, between the parts around the list.
TEST(ReorderableCardList, TheOwnersCardsSetInOneGoMoveOnlyWhatChangedAndTabFollowsTheRows)
{
    PagedList page;
    QList<QWidget*> cards{page.card(QStringLiteral("c0")), page.card(QStringLiteral("c1")), page.card(QStringLiteral("c2"))};
    page.list->appendCards(cards);
    QApplication::processEvents();
    EXPECT_EQ(page.tabOrder(), QStringLiteral("above c0.a c0.b c1.a c1.b c2.a c2.b below"));

    PlacedCount earlier;
    for (QWidget* card : cards) {
        card->installEventFilter(&earlier);
    }
    const QList<QWidget*> later{page.card(QStringLiteral("c3")), page.card(QStringLiteral("c4"))};
    page.list->appendCards(later);
    QApplication::processEvents();
    EXPECT_EQ(earlier.placed, 0) << "cards put in at the end moved the cards above them";
    EXPECT_EQ(page.list->count(), 5);
    EXPECT_GT(later.at(0)->y(), cards.at(2)->geometry().bottom());
    EXPECT_EQ(page.tabOrder(), QStringLiteral("above c0.a c0.b c1.a c1.b c2.a c2.b c3.a c3.b c4.a c4.b below"));

    const QPointer<QWidget> gone = cards.at(2);
    page.list->setCards({later.at(0), cards.at(0), cards.at(1), later.at(1)});
    EXPECT_EQ(page.list->rowOf(later.at(0)), 0);
    EXPECT_EQ(page.list->rowOf(gone), -1);
    ASSERT_FALSE(gone.isNull()) << "deleted only once the event loop is back";
    EXPECT_TRUE(gone->isHidden());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_TRUE(gone.isNull());
    EXPECT_EQ(page.list->card(1)->y(), page.list->cardRect(1).top() + page.list->verticalScrollBar()->value());
    EXPECT_EQ(page.tabOrder(), QStringLiteral("above c3.a c3.b c0.a c0.b c1.a c1.b c4.a c4.b below"));

    page.list->setCards({});
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(page.list->count(), 0);
    EXPECT_EQ(page.tabOrder(), QStringLiteral("above below"));
    // Cards again after the list was empty still go where the list stands.
    page.list->appendCards({page.card(QStringLiteral("c5"))});
    EXPECT_EQ(page.tabOrder(), QStringLiteral("above c5.a c5.b below"));
}

// Cards put in at the top one after another (a list shown newest first) are placed themselves:
// the cards below move in sight but are placed again only each time the room kept above them
// runs out, which doubles it. Every card stands where its row says, in sight and for a click, Tab
// follows the rows, and a removal, a move or a clear after them places the rows as before.
TEST(ReorderableCardList, CardsPutInAtTheTopPlaceOnlyThemselves)
{
    PagedList page;
    QList<QWidget*> shown{page.card(QStringLiteral("c0")), page.card(QStringLiteral("c1"))};
    page.list->appendCards(shown);
    QApplication::processEvents();
    PlacedCount placed;
    for (QWidget* card : shown) {
        card->installEventFilter(&placed);
    }
    QStringList order;
    for (int i = 0; i < 40; ++i) {
        QWidget* card = page.card(QStringLiteral("n%1").arg(i));
        card->installEventFilter(&placed);
        page.list->prependCards({card});
        shown.prepend(card);
        order.prepend(QStringLiteral("n%1.a n%1.b").arg(i));
    }
    QApplication::processEvents();
    // Each card is placed as it is put in, again each time the room above doubles and once more
    // when the scroll bar takes its width: a few times each. Placing every row again for each card
    // put in would be some 900 placings.
    EXPECT_LE(placed.placed, 6 * int(shown.size()));

    const auto standsInItsRow = [&page](const QList<QWidget*>& cards) {
        ASSERT_EQ(page.list->count(), cards.size());
        for (int row = 0; row < cards.size(); ++row) {
            ASSERT_EQ(page.list->card(row), cards.at(row)) << row;
            EXPECT_EQ(page.list->rowOf(cards.at(row)), row);
            EXPECT_EQ(QRect(cards.at(row)->mapTo(page.list->viewport(), QPoint(0, 0)), cards.at(row)->size()), page.list->cardRect(row))
                << row;
        }
        if (!cards.isEmpty()) {
            // The first card stands at the top of the list (flush), the last one can be scrolled into sight.
            EXPECT_EQ(page.list->cardRect(0).top() + page.list->verticalScrollBar()->value(), 0);
            QScrollBar* bar = page.list->verticalScrollBar();
            bar->setValue(bar->maximum());
            EXPECT_LE(page.list->cardRect(int(cards.size()) - 1).bottom(), page.list->viewport()->height());
            EXPECT_EQ(page.list->rowOf(cards.constLast()), int(cards.size()) - 1);
            bar->setValue(0);
        }
    };
    standsInItsRow(shown);
    EXPECT_EQ(page.tabOrder(), QStringLiteral("above %1 c0.a c0.b c1.a c1.b below").arg(order.join(QLatin1Char(' '))));
    QList<int> clicked;
    QObject::connect(page.list, &ReorderableCardList::cardClicked, [&clicked](int row) { clicked.append(row); });
    QTest::mouseClick(page.list->viewport(), Qt::LeftButton, {}, QPoint(page.list->cardRect(3).left() + 2, page.list->cardRect(3).center().y()));
    EXPECT_EQ(clicked, QList<int>{3});

    page.list->removeCard(1);
    shown.removeAt(1);
    page.list->moveCard(0, 3);
    shown.move(0, 2);
    standsInItsRow(shown);
    page.list->prependCards({page.card(QStringLiteral("m"))});
    shown.prepend(page.list->card(0));
    standsInItsRow(shown);
    EXPECT_TRUE(page.tabOrder().startsWith(QStringLiteral("above m.a m.b n37.a n37.b n36.a n36.b n39.a n39.b n35.a")))
        << page.tabOrder().toStdString();

    page.list->setCards({});
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QList<QWidget*> again{page.card(QStringLiteral("d0"))};
    page.list->prependCards(again);
    standsInItsRow(again);
    EXPECT_EQ(page.tabOrder(), QStringLiteral("above d0.a d0.b below"));
}

// A screen reader reads the list as a list and each card as one of its items, by the card's name;
// a click on a card (not on one of its buttons) tells its row.
TEST(ReorderableCardList, ItsCardsAreNamedListItemsAndAClickTellsTheRow)
{
    PagedList page;
    page.list->appendCards({page.card(QStringLiteral("c0")), page.card(QStringLiteral("c1"))});
    QApplication::processEvents();
    QAccessibleInterface* item = QAccessible::queryAccessibleInterface(page.list->card(1));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->role(), QAccessible::ListItem);
    EXPECT_EQ(item->text(QAccessible::Name), QStringLiteral("c1 named"));
    ASSERT_NE(item->parent(), nullptr);
    EXPECT_EQ(item->parent()->role(), QAccessible::List);

    QList<int> clicked;
    QObject::connect(page.list, &ReorderableCardList::cardClicked, [&clicked](int row) { clicked.append(row); });
    const QRect second = page.list->cardRect(1);
    QTest::mouseClick(page.list->viewport(), Qt::LeftButton, {}, QPoint(second.left() + 2, second.center().y()));
    QTest::mouseClick(page.list->card(0)->findChild<QPushButton*>(QStringLiteral("c0.a")), Qt::LeftButton);
    EXPECT_EQ(clicked, QList<int>{1});
}

// A list cleared of many cards lets go the texts they showed too, their names with a number and
// what was joined from them: kept, the texts of a list of thousands stayed spread over the heap
// between what the cards freed, and the process did not come back down.
TEST(ReorderableCardList, ClearedOfManyCardsItLetsTheTextsTheyShowedGo)
{
    if (test::kPeakMemoryUnderAddressSanitizer) {
        GTEST_SKIP() << "the sanitizer's allocator pads and keeps blocks";
    }
    const auto heapInUse = [] {
        const struct mallinfo2 heap = mallinfo2();
        return static_cast<long>(heap.uordblks + heap.hblkhd);
    };
    ReorderableCardList list(QStringLiteral("cards"), 0, {}, [](int, int) {});
    const auto cardsOf = [](int first, int count) {
        QList<QWidget*> cards;
        for (int n = first; n < first + count; ++n) {
            auto* card = new QLabel(tr("cards.name", QStringLiteral("卡片 {n}"), {{"n", n}}));
            card->setAccessibleName(joinedPhrases({card->text(), tr("cards.kind", QStringLiteral("图片"))}));
            cards.append(card);
        }
        return cards;
    };
    const auto clear = [&list] {
        QList<QPointer<QWidget>> shown;
        for (int row = 0; row < list.count(); ++row) {
            shown.append(list.card(row));
        }
        list.setCards({});
        EXPECT_TRUE(test::pumpUntil([&] { return std::all_of(shown.cbegin(), shown.cend(), [](const auto& card) { return card.isNull(); }); }));
        QCoreApplication::processEvents();
    };
    // A first round fills what Qt keeps of its own for a list of labels.
    list.setCards(cardsOf(0, 1000));
    clear();
    const long before = heapInUse();
    list.setCards(cardsOf(1000, 1000));
    const long whileShown = heapInUse() - before;
    clear();
    const long left = heapInUse() - before;
    EXPECT_LT(left, whileShown / 20) << left << " of " << whileShown << " bytes left";
}

}  // namespace
}  // namespace tolvane
