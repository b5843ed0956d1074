#pragma once

// The drag that puts a page's own cards or tiles in order (the reorderable card list, the stitch
// grid): the mark its drops are told by, the drag itself and the moves its drops ask for.
//
// The window owns the drag, so a drag is never deleted from under itself with the widget it
// started from. The drag's own event loop runs whatever the page has queued meanwhile (a picture
// that finished loading), and the window system's drag holds on to the widget it is over: the
// widgets retired while it runs (clearLayout, retireWidget) are deleted only once it has ended,
// whatever page built them again; a grid or list that keeps its widgets has none to retire, and
// one whose entries a drop names by their place takes what arrived meanwhile once the drag has
// ended (afterDrag: the overlay's layers). A move dropped while the drag runs is reported once
// the drag has ended, for the same reason; any other move once the event that made it is done;
// none once the reorder is gone, which it is with the widget that holds it.
// A drag carries its reorder's own mark, so the drops of another (a list or grid built again
// meanwhile) are refused.
//
//   auto* reorder = new ReorderDrag([this](int from, int to) { moveImage(from, to); }, grid);
//   reorder->run(*tile, reorder->mark(new QMimeData, index), picture, hotSpot);   // on the tile's move
//   if (const auto from = reorder->draggedFrom(event->mimeData())) {             // on a tile's drop
//       reorder->moved(*from, index);
//   }

#include <QObject>
#include <QPixmap>
#include <QPoint>

#include <functional>
#include <optional>
#include <utility>

class QMimeData;
class QWidget;

namespace tolvane {

class ReorderDrag : public QObject {
    Q_OBJECT
public:
    ReorderDrag(std::function<void(int from, int to)> onMove, QObject* parent = nullptr);

    // `data` with this reorder's mark of the item at `index` added.
    QMimeData* mark(QMimeData* data, int index) const;
    // The index a drag of this reorder carries; none for another's drag or any other data.
    std::optional<int> draggedFrom(const QMimeData* data) const;
    // Runs the drag of `data` (which it takes) from `source`, showing `picture` held at `hotSpot`,
    // and returns once it has ended: false when `source` or this reorder went while it ran, and
    // then nothing of either may be touched.
    bool run(QWidget& source, QMimeData* data, const QPixmap& picture, QPoint hotSpot);
    // A move asked for: held while a drag runs, else reported once the current event is done.
    void moved(int from, int to);
    // Whether a drag of this reorder runs now.
    bool running() const { return dragging_; }
    // `work` now, or, while a drag runs, once it has ended (the last one asked for): the widgets
    // under a running drag must stay, since the window system's drag holds on to the one it is
    // over, and a drop names its entry by the place the drag found it in.
    void afterDrag(std::function<void()> work);

private:
    void report(int from, int to);

    std::function<void(int, int)> onMove_;
    QByteArray mark_;
    bool dragging_ = false;
    std::optional<std::pair<int, int>> movedInDrag_;
    std::function<void()> afterDrag_;
};

}  // namespace tolvane
