// A reorderable list of thousands that makes cards only for the rows in sight: how many cards it
// makes, which entry each row shows as it scrolls, Tab and Shift+Tab through rows not made yet, a
// drop after the drag scrolled the list, the focused card kept while scrolled away, entries
// removed and moved out of sight and in it, and a clear.

#include "core/widgets/tool_page/reorderable_card_list.h"

#include "testing/card_drag/card_drag.h"
#include "testing/fake_node_agent/pump_until.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDragMoveEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace tolvane {
namespace {

constexpr int kCardHeight = 40;
constexpr int kViewHeight = 400;  // ten rows in sight

// One entry's card: its name and a button, the Tab stop.
class EntryCard : public QWidget {
public:
    EntryCard()
    {
        setFixedHeight(kCardHeight);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(4, 4, 4, 4);
        name = new QLabel;
        row->addWidget(name);
        button = new QPushButton(QStringLiteral("x"));
        button->setFocusPolicy(Qt::StrongFocus);
        row->addWidget(button);
    }
    void setEntry(const QString& entry)
    {
        name->setText(entry);
        button->setObjectName(entry);
    }
    QString entry() const { return name->text(); }

    QLabel* name;
    QPushButton* button;
};

// A list of `count` entries ("e0", "e1", ...) in a window between two buttons, its cards set by
// their entries' names; it counts the cards made and gone, and applies the moves it hears of.
struct ListRig {
    void open(int count)
    {
        for (int n = 0; n < count; ++n) {
            entries.append(QStringLiteral("e%1").arg(n));
        }
        auto* column = new QVBoxLayout(&window);
        before = new QPushButton(QStringLiteral("before"));
        column->addWidget(before);
        list = new ReorderableCardList(QStringLiteral("sight"), 0, {}, [this](int from, int to) {
            entries.move(from, to > from ? to - 1 : to);
            list->setRowCount(int(entries.size()));
        }, {.cardGap = 0});
        list->setFixedHeight(kViewHeight);
        column->addWidget(list);
        after = new QPushButton(QStringLiteral("after"));
        column->addWidget(after);
        list->makeCardsInSight({.cardHeight = kCardHeight,
                                .rowOf = [this](const QWidget* card) { return int(entries.indexOf(static_cast<const EntryCard*>(card)->entry())); },
                                .cardFor = [this](int row, QWidget* free) {
                                    auto* card = static_cast<EntryCard*>(free);
                                    if (card == nullptr) {
                                        card = new EntryCard;
                                        ++made;
                                        QObject::connect(card, &QObject::destroyed, [this] { ++gone; });
                                    }
                                    card->setEntry(entries.at(row));
                                    return card;
                                }});
        window.resize(300, kViewHeight + 100);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(test::pumpUntil([this] { return list->viewport()->height() == kViewHeight; }));
        list->setRowCount(int(entries.size()));
    }
    EntryCard* card(int row) const { return static_cast<EntryCard*>(list->card(row)); }
    void scrollTo(int value) { list->verticalScrollBar()->setValue(value); }
    // Each row in sight has its card, showing its entry where the list says the row stands.
    void expectRowsInSightShowTheirEntries(const char* where) const
    {
        const int value = list->verticalScrollBar()->value();
        for (int row = value / kCardHeight; row < std::min<int>(entries.size(), (value + kViewHeight) / kCardHeight + 1); ++row) {
            EntryCard* shown = card(row);
            ASSERT_NE(shown, nullptr) << where << " row " << row;
            EXPECT_EQ(shown->entry(), entries.at(row)) << where << " row " << row;
            EXPECT_TRUE(shown->isVisible()) << where << " row " << row;
            EXPECT_EQ(QRect(shown->mapTo(list->viewport(), QPoint()), shown->size()), list->cardRect(row)) << where << " row " << row;
        }
    }
    // One button a card.
    int cardsUnderList() const { return int(list->findChildren<QPushButton*>().size()); }

    // Counted as the cards go, also with the window.
    int made = 0;
    int gone = 0;
    QStringList entries;
    QWidget window;
    QPushButton* before = nullptr;
    QPushButton* after = nullptr;
    ReorderableCardList* list = nullptr;
};

class SightList : public ::testing::Test, public ListRig {};

// A list of 2,000 makes as many cards as one of 200: those of the rows in sight and a viewport
// around them, and of the first and last rows; a list of a screenful makes one a row.
TEST_F(SightList, MakesCardsOnlyForTheRowsInSight)
{
    struct Case {
        int entries;
        int cards;
    };
    // Rows 0 to 20 (in sight and a viewport below), and the last.
    const Case cases[] = {{10, 10}, {200, 22}, {2000, 22}};
    for (const Case& c : cases) {
        ListRig other;
        other.open(c.entries);
        EXPECT_EQ(other.list->count(), c.entries);
        EXPECT_EQ(other.list->madeCount(), c.cards) << c.entries;
        EXPECT_EQ(other.made, c.cards) << c.entries;
        EXPECT_EQ(other.cardsUnderList(), c.cards) << c.entries;
        EXPECT_EQ(other.list->verticalScrollBar()->maximum(), std::max(0, c.entries * kCardHeight - kViewHeight)) << c.entries;
        EXPECT_EQ(other.card(c.entries - 1)->entry(), other.entries.last()) << c.entries;
    }
}

// Scrolled anywhere, each row in sight shows its entry where it stands, from cards handed on: once
// a viewport stands made on either side of the rows in sight, no card is made, and none is deleted.
TEST_F(SightList, ScrollingShowsEachRowsEntryFromTheCardsHandedOn)
{
    open(2000);
    const int bottom = list->verticalScrollBar()->maximum();
    const struct {
        const char* where;
        int value;
    } positions[] = {{"far down", 1234 * kCardHeight + 5}, {"a row down", kCardHeight},   {"half a row down", 7 * kCardHeight + 13},
                     {"a page down", kViewHeight},         {"the bottom", bottom},        {"back a page", bottom - kViewHeight},
                     {"the top", 0},                       {"the middle", bottom / 2}};
    int first = -1;
    for (const auto& at : positions) {
        scrollTo(at.value);
        first = first < 0 ? made : first;
        expectRowsInSightShowTheirEntries(at.where);
        // Those in sight, a viewport either side, the first and the last.
        EXPECT_LE(list->madeCount(), 3 * kViewHeight / kCardHeight + 4) << at.where;
    }
    EXPECT_EQ(made, first);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(gone, 0);
    // A click on a row far down tells that row.
    QList<int> clicked;
    QObject::connect(list, &ReorderableCardList::cardClicked, [&](int row) { clicked.append(row); });
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->cardRect(list->verticalScrollBar()->value() / kCardHeight + 2).topLeft() + QPoint(2, 2));
    EXPECT_EQ(clicked, QList<int>{list->verticalScrollBar()->value() / kCardHeight + 2});
}

// Tab goes from the button before the list to the first row's card wherever the list stands,
// then row by row past the cards made at first, each brought into sight; Shift+Tab walks back
// the same way, and from the button after the list reaches the last row.
TEST_F(SightList, TabAndShiftTabWalkTheRowsInOrderAcrossRowsNotMade)
{
    open(2000);
    scrollTo(700 * kCardHeight);
    before->setFocus(Qt::OtherFocusReason);
    const auto focusedRow = [this] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); };
    // The focused button stands in sight (its card may stand partly out of it).
    const auto inSight = [this](int row) {
        QWidget* focused = QApplication::focusWidget();
        return list->cardRect(row).intersects(list->viewport()->rect())
               && list->viewport()->rect().contains(QRect(focused->mapTo(list->viewport(), QPoint()), focused->size()));
    };
    constexpr int kSteps = 45;
    for (int row = 0; row < kSteps; ++row) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(focusedRow(), entries.at(row)) << "tab " << row;
        EXPECT_TRUE(inSight(row)) << "tab " << row;
    }
    for (int row = kSteps - 2; row >= 0; --row) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        ASSERT_EQ(focusedRow(), entries.at(row)) << "shift+tab " << row;
        EXPECT_TRUE(inSight(row)) << "shift+tab " << row;
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), before);
    after->setFocus(Qt::OtherFocusReason);
    for (int row = 1999; row > 1990; --row) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        ASSERT_EQ(focusedRow(), entries.at(row)) << "shift+tab from after " << row;
        EXPECT_TRUE(inSight(row));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(focusedRow(), entries.at(1993));
}

// A card held at the bottom edge scrolls the list; dropped then, it lands before the row whose
// middle lies below the drop, counted from the rows scrolled to, which came into sight with cards.
// The list scrolled away from the focused card by the wheel or the bar: Tab and Shift+Tab from it
// go on from its own row, not from the rows made where the list now shows.
TEST_F(SightList, TabFromAFocusedCardScrolledAwayReachesTheRowBesideIt)
{
    open(2000);
    struct Step {
        int focusedRow;
        int scrolledToRow;
        Qt::Key key;
        int reachedRow;
    };
    const Step steps[] = {
        {0, 700, Qt::Key_Tab, 1},        // the first row, always made
        {3, 500, Qt::Key_Tab, 4},        // a card held for its focus, far above what shows
        {3, 500, Qt::Key_Backtab, 2},
        {1500, 20, Qt::Key_Tab, 1501},   // far below what shows
        {1500, 20, Qt::Key_Backtab, 1499},
        {1999, 900, Qt::Key_Backtab, 1998},  // the last row, always made
    };
    for (const Step& step : steps) {
        scrollTo(step.focusedRow * kCardHeight);
        ASSERT_NE(card(step.focusedRow), nullptr) << step.focusedRow;
        card(step.focusedRow)->button->setFocus(Qt::TabFocusReason);
        scrollTo(step.scrolledToRow * kCardHeight);
        QTest::keyClick(QApplication::focusWidget(), step.key);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), entries.at(step.reachedRow)) << step.focusedRow << " -> " << step.reachedRow;
        EXPECT_TRUE(list->cardRect(step.reachedRow).intersects(list->viewport()->rect())) << step.reachedRow << " brought into sight";
        expectRowsInSightShowTheirEntries("after the key");
    }
}

TEST_F(SightList, ADropAfterTheDragScrolledLandsAtTheRowUnderIt)
{
    open(2000);
    const std::unique_ptr<QMimeData> data(list->dragData(1));
    const QPoint edge(20, kViewHeight - 4);
    QDragEnterEvent enter(edge, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list->viewport(), &enter);
    QDragMoveEvent move(edge, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list->viewport(), &move);
    // Past the cards made at first (rows 0 to 20).
    ASSERT_TRUE(test::pumpUntil([this] { return list->verticalScrollBar()->value() >= 24 * kCardHeight; }));
    const QPoint middle(20, kViewHeight / 2);
    QDragMoveEvent still(middle, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list->viewport(), &still);
    expectRowsInSightShowTheirEntries("scrolled by the drag");
    // The upper half of a row in sight: the card lands before it.
    const int landing = list->verticalScrollBar()->value() / kCardHeight + 4;
    const QPoint at = list->cardRect(landing).topLeft() + QPoint(20, 5);
    ASSERT_TRUE(list->viewport()->rect().contains(at));
    QDragMoveEvent over(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list->viewport(), &over);
    EXPECT_EQ(list->landingRow(at.y()), landing);
    QDropEvent drop(QPointF(at), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list->viewport(), &drop);
    QApplication::processEvents();
    EXPECT_EQ(entries.indexOf(QStringLiteral("e1")), landing - 1);
    EXPECT_EQ(card(landing - 1)->entry(), QStringLiteral("e1"));
    expectRowsInSightShowTheirEntries("after the drop");
}

// The card holding the focus stays made, its entry and the focus with it, while its row is out
// of sight; once the focus leaves it, it is handed on like the others.
TEST_F(SightList, TheFocusedCardOutlivesItsRowScrolledAwayAndKeepsTheFocus)
{
    open(2000);
    EntryCard* focused = card(3);
    ASSERT_NE(focused, nullptr);
    focused->button->setFocus(Qt::TabFocusReason);
    for (const int value : {500 * kCardHeight, 1500 * kCardHeight, 40 * kCardHeight}) {
        scrollTo(value);
        EXPECT_EQ(card(3), focused) << value;
        EXPECT_EQ(focused->entry(), QStringLiteral("e3")) << value;
        EXPECT_EQ(QApplication::focusWidget(), focused->button) << value;
        EXPECT_EQ(list->verticalScrollBar()->value(), value);
        expectRowsInSightShowTheirEntries("scrolled away from the focus");
    }
    // The rows above it removed: it follows its entry, still focused.
    entries.remove(0, 2);
    list->setRowCount(int(entries.size()));
    EXPECT_EQ(card(1), focused);
    EXPECT_EQ(QApplication::focusWidget(), focused->button);
    const int withFocus = list->madeCount();
    after->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(card(1), nullptr);
    EXPECT_EQ(list->madeCount(), withFocus - 2) << "its card and the one made beside it for Tab";
    EXPECT_EQ(card(0)->entry(), QStringLiteral("e2"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(gone, 1) << "only the first row's card, its entry removed";
}

// Entries removed and moved: out of sight, the cards in sight stay as they are; in sight, a card
// follows its entry, the card of an entry removed goes and the row coming up into the band gets a
// card; cleared, every card goes and the list keeps no room.
TEST_F(SightList, RemovalsMovesAndAClearSetTheRowsMade)
{
    open(2000);
    QList<QPointer<EntryCard>> shown;
    for (int row = 0; row < 10; ++row) {
        shown.append(card(row));
    }
    entries.removeAt(1500);
    entries.move(1800, 1700);
    list->setRowCount(int(entries.size()));
    for (int row = 0; row < 10; ++row) {
        EXPECT_EQ(card(row), shown.at(row)) << row;
    }
    EXPECT_EQ(card(1998)->entry(), QStringLiteral("e1999"));
    EXPECT_EQ(card(1999), nullptr);

    // One removed in sight: its card goes, those below move up with their entries.
    const QPointer<EntryCard> removed = card(2);
    entries.removeAt(2);
    list->setRowCount(int(entries.size()));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(removed.isNull());
    EXPECT_EQ(gone, 1);
    for (int row = 3; row < 10; ++row) {
        EXPECT_EQ(card(row - 1), shown.at(row)) << row;
    }
    expectRowsInSightShowTheirEntries("one removed");
    // One far down moved to the second row; the first row's card stays.
    entries.move(1200, 1);
    list->setRowCount(int(entries.size()));
    EXPECT_EQ(card(0), shown.at(0));
    EXPECT_EQ(card(2), shown.at(1));
    expectRowsInSightShowTheirEntries("one moved up");

    entries.clear();
    list->setRowCount(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(cardsUnderList(), 0);
    EXPECT_EQ(gone, made);
    EXPECT_EQ(list->madeCount(), 0);
    EXPECT_EQ(list->verticalScrollBar()->maximum(), 0);
}

}  // namespace
}  // namespace tolvane
