#pragma once

// The tiles of a page's listed files in one view over their model (FileTileModel): as tall as its
// tiles, laid where a grid of tile widgets stood (in the page's scroll area, which scrolls it),
// painting only the tiles in sight and asking for their pictures alone (TilePictures). No widget
// is made for a file, so a list of thousands costs its records and what its sight shows.
//
//   auto* view = new FileTileView(tiles_, {.maxTileWidth = 240, .spacing = 12, .aspect = 0.85},
//                                 QStringLiteral("compress_file_tiles"));
//   view->setAccessibleName(t("image_tools.compress.file_tiles", "待压缩的图片"));
//
// The keyboard reaches it as one Tab stop: the arrow keys, Home, End, Page Up and Page Down move
// the current tile (scrolled into sight, ringed in the keyboard's focus look), Space, Return and
// Enter press it, Delete and Backspace remove its file. A click presses the tile, or does the
// action whose mark it lands on. A screen reader reads the view as a list and each tile by the
// name its model gives it.
//
// A view given a reorder (setReorder) lets the mouse put its tiles in order: a tile pressed and
// moved past the drag distance is carried by the reorder's drag (which the window owns), and
// dropped on another tile it asks the reorder to move it there; dropped in a gap, nothing moves.

#include "core/widgets/file_tiles/file_tile_model.h"
#include "core/widgets/file_tiles/file_tile_shape.h"

#include "core/async/timer.h"

#include <QHash>
#include <QListView>
#include <QPixmap>
#include <QPointer>

#include <functional>

namespace tolvane {

class ReorderDrag;
class TilePictures;

class FileTileView : public QListView {
    Q_OBJECT
public:
    // How far beyond sight the pictures are read ahead, in the sight's heights above and below.
    static constexpr double kPictureMargin = 1.0;

    FileTileView(FileTileModel* tiles, FileTileShape shape, const QString& key, QWidget* parent = nullptr);
    ~FileTileView() override;

    FileTileModel* tiles() const { return tiles_; }
    const FileTileShape& shape() const { return shape_; }
    // Another shape in place (the tiles of a narrow page are wider).
    void setShape(const FileTileShape& shape);
    // Where the tiles stand at the view's width.
    FileTilePlaces places() const { return FileTilePlaces::at(shape_, viewport()->width()); }
    TilePictures& pictures() const { return *pictures_; }
    // The part of the view in sight (in its scroll area), empty while none is.
    QRect sight() const;
    // Tiles dragged onto another move there through `reorder` (from the row carried to the row
    // dropped on), the drag showing `carried` of the row it carries.
    void setReorder(ReorderDrag* reorder, std::function<QPixmap(int row)> carried);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    QRect visualRect(const QModelIndex& index) const override;
    QModelIndex indexAt(const QPoint& point) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void doItemsLayout() override;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override { return 0; }
    int verticalOffset() const override { return 0; }
    bool isIndexHidden(const QModelIndex&) const override { return false; }
    void setSelection(const QRect&, QItemSelectionModel::SelectionFlags) override {}
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void updateGeometries() override;
    QSize viewportSizeHint() const override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles = {}) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void paintTile(QPainter& painter, int row, const QRect& rect);
    void paintFocusRing(QPainter& painter, const QRect& rect) const;
    // After a paint: the pictures of the tiles in sight, then of those around it.
    void wantPictures();
    // The count of tiles changed from row `changedFrom` on: the height follows, the tiles from there
    // on are painted again, and an emptied list lets its pictures go.
    void followCount(int changedFrom);
    std::optional<FileTileAction> actionAt(int row, QPoint point) const;
    void showPictureArrived(const QString& path);
    void turnMarks();
    int rowsInSight() const;
    // Carries the tile of `row` in the reorder's drag until it ends.
    void carry(int row);
    // The tile a drag of the reorder is over (-1: none), painted as the drop's target.
    void target(int row);

    FileTileModel* tiles_;
    FileTileShape shape_;
    TilePictures* pictures_;
    // The tiles whose pictures were wanted last, by their picture's file, for a picture that comes.
    QHash<QString, int> wantedRows_;
    Timer turning_;
    int turn_ = 0;
    bool keyboardFocus_ = false;
    bool currentRemoved_ = false;
    int listed_ = 0;
    QPointer<ReorderDrag> reorder_;
    std::function<QPixmap(int row)> carriedPicture_;
    // The tile the mouse pressed, which a move past the drag distance carries.
    int pressedRow_ = -1;
    QPoint pressedAt_;
    // A drag began from the press: its release presses no tile.
    bool draggedFromPress_ = false;
    int carriedRow_ = -1;
    int targetedRow_ = -1;
};

}  // namespace tolvane
