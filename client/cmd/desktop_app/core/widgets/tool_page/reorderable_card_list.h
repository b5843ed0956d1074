#pragma once

// The list of a tool page whose entries the user puts in order (its input files, a GIF's frames,
// the layers of an overlay): one card an entry, in the page's order, moved by dragging; frameless
// on a transparent ground. A move is reported as (from, to) with `to` the row before the card is
// taken out, once the drag has ended, so the owner may rebuild the list then; nothing is reported
// once the list is gone. The owner may add its rows itself (count 0).
//
// A card dropped lands before the first card whose middle lies below the drop, or last; dropped
// where it stands, it stays. A drag carries the list's own mark, so only the list it started from
// takes its drop; the window owns it (the reorder drag), since the list may go while it runs.
// The list is no Tab stop: the keyboard reaches its cards' buttons.
// An owner that keeps one card an entry sets them in place: a card put in, taken out or moved by
// the owner (`insertCard`, `removeCard`, `moveCard`) is reported as no move.
//
//   auto* list = new ReorderableCardList("pdf_merge_file_list", files.size(),
//                                        [this](int i) { return buildFileCard(i); },
//                                        [this](int from, int to) { onReorder(from, to); });
//   auto* rows = new ReorderableCardList("gif_frame_list", 0, {}, onMoved, {.cardGap = 0});   // rows added by the page
//   auto* cards = new ReorderableCardList("video_merge_file_list", items.size(), buildCard, onMoved,
//                                         {.cardGap = 8, .gapBelowOnly = true, .lift = true});

#include <QListWidget>

#include <functional>
#include <optional>

class QMimeData;

namespace tolvane {

class ReorderDrag;

// How a reorderable list sets its cards and drags them.
struct ReorderableCardListLook {
    // The view's spacing around each card, or, with `gapBelowOnly`, the space under each card
    // only, the cards standing flush with the list's edges.
    int cardGap = 4;
    bool gapBelowOnly = false;
    // The card travels on a soft shadow as it is dragged, the list draws nothing behind the cards
    // (no selection or focus: the cards are the whole look, and the list takes no focus) and a
    // line marks where it will land. Without it the dragged card shows as the view draws a
    // selected row, and the view marks the landing place.
    bool lift = false;
};

class ReorderableCardList : public QListWidget {
    Q_OBJECT
public:
    using Look = ReorderableCardListLook;

    ReorderableCardList(const QString& key, int count, const std::function<QWidget*(int)>& buildCard,
                        std::function<void(int from, int to)> onReorder, Look look = {}, QWidget* parent = nullptr);

    // What a drag of the card at `row` carries; dropped on this list it moves that card.
    QMimeData* dragData(int row) const;
    // The card of `row` (the widget the page built or set for it).
    QWidget* card(int row) const;
    // `card` put in at `row`; the card of `row` taken out (deleted once the current event is done,
    // so that its own button may take it away); the card of `from` moved before the one of `to`
    // (counted before it is taken out), the card itself kept.
    void insertCard(int row, QWidget* card);
    void removeCard(int row);
    void moveCard(int from, int to);
    // Where a card dropped at `y` (in the viewport) lands, counted before it is taken out.
    int landingRow(int y) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void runDrag(int row);
    QPixmap dragPicture(int row, QPoint* hotSpot) const;
    std::optional<int> draggedRow(const QMimeData* mime) const;
    QRect cardRect(int row) const;
    QSize rowSizeHint(const QWidget* card) const;

    Look look_;
    // Runs the drags, tells this list's from any other's and reports the moves.
    ReorderDrag* reorder_;
    int pressedRow_ = -1;
    QPoint pressedAt_;
    int markedRow_ = -1;
    // The owner moves a card itself: the move is its own, not the user's.
    bool ownersMove_ = false;
};

}  // namespace tolvane
