#pragma once

// The list of a tool page whose entries the user puts in order (its input files, a GIF's frames,
// the layers of an overlay): one card an entry, in the page's order, moved by dragging; frameless
// on a transparent ground. A move is reported as (from, to) with `to` the row before the card is
// taken out, once the drag has ended, so the owner may set its entries then; nothing is reported
// once the list is gone.
//
// The list places its cards itself, one under the other, and does only the work a change asks
// for: cards put in at the end, or at the top (a list shown newest first), are placed and chained
// into the Tab order alone, whatever the list already holds; a card moved or taken out moves the
// cards below it. So a list of thousands of
// files fills in time that follows the files added, and a key pressed while they arrive is
// answered at once. The Tab order goes through the cards in their rows' order, where the list
// stands in its page; the list itself is no Tab stop (the keyboard reaches its cards' buttons).
//
// A card dropped lands before the first card whose middle lies below the drop, or last; dropped
// where it stands, it stays. A drag carries the list's own mark, so only the list it started from
// takes its drop; the window owns it (the reorder drag), since the list may go while it runs. A
// card the owner takes out is retired (hidden at once, deleted once the event loop is back, and
// not while a drag runs). The owner's own changes (`setCards`, `appendCards`, `insertCard`,
// `removeCard`, `moveCard`) are reported as no move. A screen reader reads the list as a list and
// each card as one of its items, named by the card's accessible name.
//
//   auto* list = new ReorderableCardList("pdf_merge_file_list", 0, {}, [this](int from, int to) { onReorder(from, to); });
//   list->setCards(cards);          // the cards in the entries' order: put in, moved, taken out
//   list->appendCards(arrived);     // cards of entries added at the end
//   list->prependCards(arrived);    // cards of entries added on top (shown newest first)
//   auto* cards = new ReorderableCardList("video_merge_file_list", 0, {}, onMoved,
//                                         {.cardGap = 8, .gapBelowOnly = true, .lift = true});
//
// A list of thousands (a GIF's frames, an overlay's layers) makes cards only for the rows in
// sight instead (`makeCardsInSight`): the rows within a viewport above and below what shows, the
// first and the last row (where Tab enters the list from either side), and the row of a card that
// holds the focus or is dragged, while it does. A card whose row leaves that band waits, hidden,
// and is handed to the next row coming into it, so scrolling makes no widget and deletes none.
// The owner tells the list its entries' count after each change (`setRowCount`) and where each
// card's entry stands then; the cards of entries gone are retired. Every card is as tall as the
// one height given, so that the rows are laid out, scrolled, dropped on and walked without being
// made. A screen reader is told of the rows made, each as one of the list's items.
//
//   list->makeCardsInSight({.cardHeight = 56, .rowOf = [this](const QWidget* c) { return rowOfEntry(c); },
//                           .cardFor = [this](int row, QWidget* free) { return cardSetTo(row, free); }});
//   list->setRowCount(int(entries.size()));       // after any change of the entries
//   list->setRowCount(int(entries.size()), 3);    // three put in on top: the rows below stay in the column

#include <QAbstractScrollArea>
#include <QHash>
#include <QList>
#include <QMap>

#include <functional>
#include <optional>

class QMimeData;
class QTimer;

namespace tolvane {

class ReorderDrag;

// How a reorderable list sets its cards and drags them.
struct ReorderableCardListLook {
    // The space around each card, or, with `gapBelowOnly`, the space under each card only, the
    // cards standing flush with the list's edges.
    int cardGap = 4;
    bool gapBelowOnly = false;
    // The card travels on a soft shadow as it is dragged, and a line in the theme's primary colour
    // marks where it will land. Without it the dragged card shows as a view draws a selected row,
    // and the style's drop line marks the landing place.
    bool lift = false;
};

// The owner's side of a list that makes cards only for the rows in sight.
struct CardsInSight {
    // The height of every card: the rows not made are laid out, scrolled to, hit and dropped on by
    // it, so a card of another height would overlap its neighbours or leave gaps.
    int cardHeight = 0;
    // The row of `card`'s entry as the entries stand now; -1 once its entry is gone.
    std::function<int(const QWidget* card)> rowOf;
    // The card of `row` set to that row's entry: `free` (a card the list shows no more) set to it,
    // or, with none, a card made for it. Asked only for rows whose entry has no card.
    std::function<QWidget*(int row, QWidget* free)> cardFor;
};

class ReorderableCardList : public QAbstractScrollArea {
    Q_OBJECT
public:
    using Look = ReorderableCardListLook;

    // `count` cards made by `buildCard`, for a list whose cards are known when it is built.
    ReorderableCardList(const QString& key, int count, const std::function<QWidget*(int)>& buildCard,
                        std::function<void(int from, int to)> onReorder, Look look = {}, QWidget* parent = nullptr);
    ~ReorderableCardList() override;

    int count() const { return sight_ ? rowCount_ : int(rows_.size()); }
    // The card of `row`; none past the rows, nor, with cards in sight only, for a row not made.
    QWidget* card(int row) const;
    // The cards made (with cards in sight only; else every card).
    int madeCount() const;
    // The row of `card`; -1 when the list does not hold it.
    int rowOf(const QWidget* card) const;

    // Brings the rows to `cards`, in their order: a card new to the list is put in, one still
    // listed keeps its place or moves to its new one, a card no longer given is taken out. Only
    // the rows from the first change on are placed and chained again.
    void setCards(const QList<QWidget*>& cards);
    // `cards` put in after the last row: the rows there stay as they are.
    void appendCards(const QList<QWidget*>& cards);
    // `cards` put in before the first row: the rows there move down in sight but stay where they
    // are in the column, which keeps room above them (see lead_).
    void prependCards(const QList<QWidget*>& cards);
    // `card` put in at `row`; the card of `row` taken out; the card of `from` moved before the
    // one of `to` (counted before it is taken out), the card itself kept.
    void insertCard(int row, QWidget* card);
    void removeCard(int row);
    void moveCard(int from, int to);

    // From now on cards are made only for the rows in sight, as `source` gives them; on an empty
    // list, before any row. `stopMakingCards` once the owner goes (the list keeps what it shows).
    void makeCardsInSight(CardsInSight source);
    void stopMakingCards();
    // The entries changed (with cards in sight): `count` of them, `addedOnTop` of those put in
    // before the first row. Every card made is moved to its entry's row, or retired when its entry
    // went; the rows coming into sight get cards.
    void setRowCount(int count, int addedOnTop = 0);

    // What a drag of the card at `row` carries; dropped on this list it moves that card.
    QMimeData* dragData(int row) const;
    // Where the card of `row` stands in the viewport.
    QRect cardRect(int row) const;
    // Where a card dropped at `y` (in the viewport) lands, counted before it is taken out.
    int landingRow(int y) const;
    // `work` now, or, while a drag of this list runs, once it has ended (see ReorderDrag).
    void afterDrag(std::function<void()> work);

signals:
    // A card pressed and let go without a drag (not on one of its own buttons).
    void cardClicked(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    struct Row {
        QWidget* card = nullptr;
        int top = 0;     // in the column, gaps included
        int height = 0;  // the card's own
    };
    // Places the rows from `first` on, and those whose place or width changed, and sizes the column.
    void layRowsFrom(int first);
    // Puts `row`'s card at `top` of the column, `width` wide; gives the top of the row after it.
    int place(Row& row, int top, int width);
    void sizeScrollBar(int rowsHeight);
    // The rows from `first` on take their cards' heights again (a card laid out anew).
    void setLead(int lead);
    void measureLater(int first);
    int rowHeight(const QWidget* card) const;
    int pitchOf(const Row& row) const;
    int margin() const;
    // The row at `y` in the viewport; -1 on none.
    int rowAt(int y) const;
    // The card's stops follow the list's own order: those of the rows from `first` on, after the
    // stop `before` the list, or, with none, where the list stands in its page.
    void chainTabStopsFrom(int first, QWidget* before);
    QWidget* stopBeforeRows() const;
    void takeIn(QWidget* card);
    void letGo(QWidget* card);
    void cardGone(QObject* card);
    void runDrag(int row);
    QPixmap dragPicture(int row, QPoint* hotSpot) const;
    std::optional<int> draggedRow(const QMimeData* mime) const;
    void markLanding(int row);
    void scrollWhileDragging(int y);
    void ensureFocusInSight(QWidget* focused);
    // With cards in sight: the rows wanted now get cards, those out of the band free theirs.
    void fillSight();
    int sightPitch() const;
    QWidget* cardHolding(QWidget* widget) const;

    Look look_;
    // Holds the cards; scrolled as one.
    QWidget* column_;
    // Runs the drags, tells this list's from any other's and reports the moves.
    ReorderDrag* reorder_;
    QList<Row> rows_;
    // Each card's mark: its row plus firstMark_, so that rows put in at the top leave the marks of
    // the others as they are.
    QHash<const QObject*, int> rowOf_;
    int firstMark_ = 0;
    // The room kept in the column above the first row: rows put in at the top take it, so the
    // cards below keep their place in the column, and the column is moved instead. It grows as
    // tall again as the rows when it runs out.
    int lead_ = 0;
    int placedWidth_ = -1;
    // The first row whose card asked to be measured again; none: all stand measured.
    std::optional<int> remeasureFrom_;
    int pressedRow_ = -1;
    QPoint pressedAt_;
    int markedRow_ = -1;
    QTimer* autoScroll_;
    int autoScrollStep_ = 0;
    bool tearingDown_ = false;

    // With cards in sight only: the owner's side, the rows listed, the cards made by row, those
    // waiting to be handed to a row, and the card a drag runs from.
    std::optional<CardsInSight> sight_;
    int rowCount_ = 0;
    QMap<int, QWidget*> made_;
    QList<QWidget*> free_;
    QWidget* dragged_ = nullptr;
    bool filling_ = false;
};

}  // namespace tolvane
