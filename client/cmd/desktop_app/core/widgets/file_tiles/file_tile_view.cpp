/*
 * Shows a model's files as a grid of tiles at its full height, leaving the scrolling to a scroll
 * area around it. Tile places are computed afresh from shape and width when needed; a change of
 * count, shape or width goes through followCount, which sets the height and repaints. Painting
 * covers the tiles in the exposed area, asks for the pictures near sight and starts the timer for
 * moving marks; an arrived picture or a timer step leads to a repaint of its tile. Mouse and keys
 * become actions of the model, and drags go through the reorder helper.
 */
#include "core/widgets/file_tiles/file_tile_view.h"

#include "core/widgets/file_tiles/tile_pictures.h"
#include "core/widgets/focus/keyboard_focus_frame.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/tool_page/reorder_drag.h"

#include "core/async/clock.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"

#include <QAccessible>
#include <QApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <utility>

namespace tolvane {

namespace {

constexpr double kRingRadius = 12;
constexpr int kTurnStepMs = 80;
constexpr int kTurnStepDegrees = 30;
// Room kept around a tile scrolled into sight, so its ring shows whole.
constexpr int kSightMargin = 8;

// The scroll area the view scrolls in: the nearest one whose content holds it.
QScrollArea* scrollAreaAround(const QWidget* view)
{
    for (QWidget* above = view->parentWidget(); above != nullptr; above = above->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(above);
        // The view must lie in the area's content; being below the area in another way, such as
        // beside its viewport, does not count.
        if (area != nullptr && area->widget() != nullptr && area->widget()->isAncestorOf(view)) {
            return area;
        }
    }
    return nullptr;
}

}  // namespace

FileTileView::FileTileView(FileTileModel* tiles, FileTileShape shape, const QString& key, QWidget* parent)
    : QListView(parent), tiles_(tiles), shape_(shape), pictures_(new TilePictures(this))
{
    setObjectName(key);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    setAcceptDrops(false);
    setUniformItemSizes(true);
    setMouseTracking(true);
    // Scrolled to the current tile when the keyboard moves it, not when a click sets it.
    setAutoScroll(false);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    // The view rings its current tile itself: a ring around the whole list would stand far out
    // of sight.
    setProperty(KeyboardFocusFrame::ownsFocusLook, true);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Lets a layout ask heightForWidth, since a narrower view needs more rows.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Set before the connections below, so the list's own slots for the same signals, connected in
    // here, run first and the selection model exists when they use it.
    setModel(tiles_);
    connect(pictures_, &TilePictures::arrived, this, [this](const QString& path) { showPictureArrived(path); });
    connect(tiles_, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int first) {
        // The keyboard goes on to the file after those removed, as it came to the one it removed.
        if (std::exchange(currentRemoved_, false) && tiles_->count() > 0) {
            // The row now at the first removed place is the one after the removed files. When the
            // last of 5 is removed, first is 4 and the count 4, so the current tile becomes row 3.
            // NoUpdate moves the keyboard without selecting.
            selectionModel()->setCurrentIndex(tiles_->index(std::min(first, tiles_->count() - 1)), QItemSelectionModel::NoUpdate);
        }
        followCount(0);
    });
    connect(tiles_, &QAbstractItemModel::modelReset, this, [this] { followCount(0); });
    followCount(0);
}

FileTileView::~FileTileView() = default;

void FileTileView::setShape(const FileTileShape& shape)
{
    if (shape == shape_) {
        return;
    }
    shape_ = shape;
    followCount(0);
}

int FileTileView::heightForWidth(int width) const
{
    return FileTilePlaces::at(shape_, width).heightFor(tiles_->count());
}

QSize FileTileView::sizeHint() const
{
    // At least one full tile wide, so the hint makes sense before the view has been laid out.
    const int width = std::max(this->width(), shape_.maxTileWidth);
    return {width, heightForWidth(width)};
}

QSize FileTileView::minimumSizeHint() const
{
    // The view may be narrowed freely; the height it needs is held by the minimum height that
    // followCount sets.
    return {0, 0};
}

QSize FileTileView::viewportSizeHint() const
{
    return sizeHint();
}

QRect FileTileView::visualRect(const QModelIndex& index) const
{
    // An index that is not a listed row gives an empty rectangle. Callers lean on this: scrollTo
    // stops at it, and an update of it repaints nothing, so they need not check for a current tile
    // first.
    if (!index.isValid() || index.model() != tiles_ || index.row() >= tiles_->count()) {
        return {};
    }
    return places().rectOf(index.row());
}

QModelIndex FileTileView::indexAt(const QPoint& point) const
{
    const int row = places().indexAt(point, tiles_->count());
    return row < 0 ? QModelIndex() : tiles_->index(row);
}

QRegion FileTileView::visualRegionForSelection(const QItemSelection& selection) const
{
    QRegion region;
    for (const QModelIndex& index : selection.indexes()) {
        region += visualRect(index);
    }
    return region;
}

QRect FileTileView::sight() const
{
    // The visible region is cut by the widgets around the view, so this is the part that the outer
    // scroll area shows, not the whole grid. It is empty while the view is hidden or scrolled
    // away.
    return viewport()->visibleRegion().boundingRect();
}

void FileTileView::setReorder(ReorderDrag* reorder, std::function<QPixmap(int row)> carried)
{
    // A null helper turns dragging off again, for starting a drag as well as for taking drops.
    reorder_ = reorder;
    carriedPicture_ = std::move(carried);
    // The drops land on the viewport, the widget under the mouse.
    viewport()->setAcceptDrops(reorder != nullptr);
}

void FileTileView::scrollTo(const QModelIndex& index, ScrollHint)
{
    QScrollArea* area = scrollAreaAround(this);
    const QRect rect = visualRect(index);
    if (area == nullptr || rect.isEmpty()) {
        return;
    }
    const QPoint centre = viewport()->mapTo(area->widget(), rect.center());
    // The area is asked to show the tile's centre with half the tile plus the margin around it: a
    // tile of 200 by 240 asks for 108 to each side and 128 above and below.
    area->ensureVisible(centre.x(), centre.y(), rect.width() / 2 + kSightMargin, rect.height() / 2 + kSightMargin);
}

// The view lays its tiles out itself: the list's own layout of every row is left out.
void FileTileView::doItemsLayout()
{
    QAbstractItemView::doItemsLayout();
}

void FileTileView::updateGeometries()
{
    QAbstractItemView::updateGeometries();
    // Both bars are held at zero, so the list has no scroll offset of its own and tile rectangles
    // can be used as viewport coordinates unchanged.
    horizontalScrollBar()->setRange(0, 0);
    verticalScrollBar()->setRange(0, 0);
}

void FileTileView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // What a screen reader follows: the tile the keyboard is on.
    if (QAccessible::isActive() && current.isValid() && hasFocus()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        event.setChild(current.row());
        QAccessible::updateAccessibility(&event);
    }
    QAbstractItemView::currentChanged(current, previous);
    // The old tile loses the ring and the new one gains it, so both are painted again. With no
    // previous tile the rectangle is empty.
    viewport()->update(visualRect(previous));
    viewport()->update(visualRect(current));
}

void FileTileView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles)
{
    QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
    if (topLeft.isValid() && bottomRight.isValid()) {
        const QRect first = visualRect(topLeft);
        const QRect last = visualRect(bottomRight);
        // A range of rows can start in one column and end in another, so it repaints the full
        // width from the top of the first tile to the bottom of the last. A single tile repaints
        // just itself.
        viewport()->update(topLeft == bottomRight ? first : QRect(0, first.top(), viewport()->width(), last.bottom() - first.top() + 1));
    }
}

void FileTileView::rowsInserted(const QModelIndex& parent, int start, int end)
{
    QAbstractItemView::rowsInserted(parent, start, end);
    // Rows added at the end move no tile: only those of them in sight are painted. Rows put in
    // between move the ones after them.
    followCount(end + 1 == tiles_->count() ? start : 0);
}

void FileTileView::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end)
{
    const int current = currentIndex().row();
    // Noted before the removal, while the current row still has its old number; the rowsRemoved
    // handler reads it and resets it. With no current tile the row is -1, which is below any
    // start.
    currentRemoved_ = current >= start && current <= end;
    QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
}

// Brings height and painting in line with the model. The argument is the first tile that changed:
// 0 repaints everything, the count itself repaints nothing, and a row between repaints from that
// row's top down.
void FileTileView::followCount(int changedFrom)
{
    const int count = tiles_->count();
    // Done once as the list becomes empty, not on each later call with nothing listed.
    if (count == 0 && listed_ > 0) {
        wantedRows_.clear();
        pictures_->release();
    }
    listed_ = count;
    const int wanted = std::max(heightForWidth(viewport()->width()), heightWhileItsBarStands(*this));
    // Set only when it differs. A new minimum height makes the layouts work again and can resize
    // the view, which leads back here through resizeEvent; the second pass finds the height
    // already right and ends.
    if (minimumHeight() != wanted) {
        updateGeometry();
        setMinimumHeight(wanted);
    }
    // The tiles from the first that changed on, as far as the sight reaches.
    const FileTilePlaces places = this->places();
    const QRect from = changedFrom < count ? places.rectOf(changedFrom) : QRect(0, places.heightFor(count), 0, 0);
    // Starts at the top of the changed tile's grid row and spans the full width. With 4 columns
    // and tiles added from index 10 on, the band starts at the third row and takes in tiles 8 and
    // 9 too.
    const QRect changed(0, from.top(), viewport()->width(), std::max(0, viewport()->height() - from.top()));
    if (changedFrom == 0) {
        viewport()->update();
    } else if (changedFrom < count && changed.intersects(sight())) {
        // Cut to what is in sight, as the viewport can be far taller than the part on screen.
        viewport()->update(changed.intersected(sight()));
    }
}

void FileTileView::resizeEvent(QResizeEvent* event)
{
    QAbstractItemView::resizeEvent(event);
    // Taller or shorter, the tiles stand where they stood (what comes in sight is painted as it
    // does); another width lays them out anew.
    followCount(event->oldSize().width() == event->size().width() ? tiles_->count() : 0);
}

void FileTileView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    const FileTilePlaces places = this->places();
    const int count = tiles_->count();
    const QRect area = event->rect();
    bool anyTurns = false;
    // Only grid rows that the exposed area touches are visited. A gap counts to the row above it,
    // so the intersection test below still drops tiles that lie outside the area, and the count
    // check ends a short last row.
    for (int row = places.rowAt(area.top()); row <= places.rowAt(area.bottom()); ++row) {
        for (int column = 0; column < places.columns; ++column) {
            const int index = row * places.columns + column;
            if (index >= count) {
                break;
            }
            const QRect rect = places.rectOf(index);
            if (!rect.intersects(area)) {
                continue;
            }
            // Keeps pen, clip or transform changes made for one tile from reaching the next.
            painter.save();
            paintTile(painter, index, rect);
            painter.restore();
            anyTurns = anyTurns || tiles_->turnsAt(index);
        }
    }
    const QModelIndex current = currentIndex();
    // Painted after the tiles, so none covers it, and only while the keyboard rather than the
    // mouse is in use.
    if (current.isValid() && hasFocus() && keyboardFocus_) {
        paintFocusRing(painter, visualRect(current));
    }
    // Painting starts the timer and turnMarks stops it. A tile whose mark begins to move therefore
    // needs nothing but a repaint to get going.
    if (anyTurns && !turning_.isActive()) {
        turning_ = clock().periodic(kTurnStepMs, this, [this] { turnMarks(); });
    }
    // Asked on each paint because scrolling the outer area brings tiles into sight without any
    // other call to this view.
    wantPictures();
}

void FileTileView::paintTile(QPainter& painter, int row, const QRect& rect)
{
    FileTilePaint paint{.painter = &painter,
                        .rect = QRectF(rect),
                        .view = this,
                        .turn = turn_,
                        .carried = row == carriedRow_,
                        .targeted = row == targetedRow_};
    const QString path = tiles_->picturePathAt(row);
    // A tile without a picture path keeps a null image and is not marked as failed.
    if (!path.isEmpty()) {
        const TilePictures::Held held = pictures_->picture(path);
        paint.picture = held.image;
        paint.pictureFailed = held.failed;
    }
    tiles_->paintAt(paint, row);
}

void FileTileView::paintFocusRing(QPainter& painter, const QRect& rect) const
{
    const KeyboardFocusLook look = keyboardFocusLookOf(themeOf(this));
    // The ring's outline is drawn half its width inside the tile: at a width of 2 it runs 1 in
    // from each edge.
    const double inset = look.width / 2;
    paintRoundedBox(painter, QRectF(rect).adjusted(inset, inset, -inset, -inset), kRingRadius, Qt::NoBrush,
                    BorderSide{look.color, look.width});
}

// Rebuilds the full list of pictures wanted now, along with the row each belongs to, so that an
// arriving picture can find its tile.
void FileTileView::wantPictures()
{
    const QRect seen = sight();
    const int count = tiles_->count();
    wantedRows_.clear();
    if (seen.isEmpty() || count == 0) {
        // Out of sight or empty, the view asks for nothing, which replaces its earlier wishes.
        pictures_->want({});
        return;
    }
    const FileTilePlaces places = this->places();
    const double ratio = devicePixelRatioF();
    const int margin = int(seen.height() * kPictureMargin);
    const int columns = places.columns;
    const auto rowsOf = [&](int top, int bottom) {
        // Gives a half-open range of indexes covering whole grid rows. With 4 columns, rows 2 to 3
        // become 8 to 16, or less when fewer tiles are listed.
        return std::pair{std::max(0, places.rowAt(top) * columns), std::min(count, (places.rowAt(bottom) + 1) * columns)};
    };
    QList<TilePictures::Wanted> wanted;
    const auto add = [&](int from, int to) {
        for (int index = from; index < to; ++index) {
            const QString path = tiles_->picturePathAt(index);
            if (!path.isEmpty()) {
                const QRectF area = tiles_->pictureAreaAt(index, QRectF(places.rectOf(index)));
                // Sizes are in device pixels: an area of 200 by 150 at a ratio of 1.5 asks for 300
                // by 225.
                wanted.append({path, (area.size() * ratio).toSize()});
                wantedRows_.insert(path, index);
            }
        }
    };
    // Tiles in sight are listed first, then those within the margin below, then those above. Each
    // range starts or ends where the first one does, so no tile is listed twice.
    const auto [first, last] = rowsOf(seen.top(), seen.bottom());
    add(first, last);
    add(last, rowsOf(seen.bottom(), seen.bottom() + margin).second);
    add(rowsOf(std::max(0, seen.top() - margin), seen.top()).first, first);
    pictures_->want(wanted);
}

void FileTileView::showPictureArrived(const QString& path)
{
    const auto wanted = wantedRows_.constFind(path);
    // The row dates from the last time pictures were asked for, and the list may have become
    // shorter since.
    if (wanted != wantedRows_.cend() && *wanted < tiles_->count()) {
        viewport()->update(places().rectOf(*wanted));
    }
}

void FileTileView::turnMarks()
{
    // Twelve steps of 30 degrees at 80 ms each make a full turn in 960 ms; the remainder keeps the
    // angle below 360.
    turn_ = (turn_ + kTurnStepDegrees) % 360;
    const QRect seen = sight();
    const FileTilePlaces places = this->places();
    bool anyTurns = false;
    const int count = tiles_->count();
    if (!seen.isEmpty()) {
        const int from = places.rowAt(seen.top()) * places.columns;
        // One past the last tile of the lowest row in sight, so the loop looks at no tile further
        // down.
        const int to = std::min(count, (places.rowAt(seen.bottom()) + 1) * places.columns);
        for (int index = from; index < to; ++index) {
            if (tiles_->turnsAt(index)) {
                anyTurns = true;
                viewport()->update(places.rectOf(index));
            }
        }
    }
    // No moving mark is in sight any more, so the timer rests until a paint meets one again.
    if (!anyTurns) {
        turning_.cancel();
    }
}

int FileTileView::rowsInSight() const
{
    const QScrollArea* area = scrollAreaAround(this);
    // A page is measured by the outer area's viewport, since this view's own is as high as all its
    // tiles. The result is at least 1, so a page key still moves in a very low window.
    const int height = area != nullptr ? area->viewport()->height() : viewport()->height();
    return std::max(1, height / std::max(1, places().rowStep));
}

QModelIndex FileTileView::moveCursor(CursorAction action, Qt::KeyboardModifiers)
{
    const int count = tiles_->count();
    if (count == 0) {
        return {};
    }
    const QModelIndex current = currentIndex();
    // The first movement key only enters the list, at its first tile, whichever key it was.
    if (!current.isValid()) {
        return tiles_->index(0);
    }
    const int columns = places().columns;
    const int row = current.row();
    int next = row;
    switch (action) {
    case MoveLeft:
    case MovePrevious:
        next = row - 1;
        break;
    case MoveRight:
    case MoveNext:
        next = row + 1;
        break;
    case MoveUp:
        next = row - columns;
        break;
    // With 10 tiles in 4 columns, down from 6 would be 10, which is not listed; 6 is in the second
    // row and the last tile in the third, so the move ends at 9. From 8 or 9 it stays put.
    case MoveDown:
        // From a row above the last, down to the last tile when the row below is shorter.
        next = row + columns < count ? row + columns : (row / columns < (count - 1) / columns ? count - 1 : row);
        break;
    case MoveHome:
        next = 0;
        break;
    case MoveEnd:
        next = count - 1;
        break;
    case MovePageUp:
        // The lower bound is the top tile of the same column, so paging up keeps the column: from
        // row 6 of 4 columns it goes no further than 2.
        next = std::max(row % columns, row - rowsInSight() * columns);
        break;
    case MovePageDown:
        next = std::min(count - 1, row + rowsInSight() * columns);
        break;
    }
    // A step past either end stays where it is instead of wrapping round.
    return next < 0 || next >= count ? current : tiles_->index(next);
}

std::optional<FileTileAction> FileTileView::actionAt(int row, QPoint point) const
{
    const QRectF tile(places().rectOf(row));
    // Removal is tried first, because the press area may lie over the whole tile, remove mark
    // included, and would otherwise take its clicks.
    for (const FileTileAction action : {FileTileAction::remove, FileTileAction::press}) {
        const std::optional<QRectF> area = tiles_->actionAreaAt(action, row, tile);
        if (area && area->contains(point)) {
            return action;
        }
    }
    return std::nullopt;
}

void FileTileView::keyPressEvent(QKeyEvent* event)
{
    keyboardFocus_ = true;
    const QModelIndex current = currentIndex();
    // Keys on the number pad carry a modifier of their own; without dropping it, the pad's Enter
    // would not count as a plain key.
    const Qt::KeyboardModifiers held = event->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
    const bool plain = held == Qt::NoModifier;
    std::optional<FileTileAction> action;
    if (plain && (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace)) {
        action = FileTileAction::remove;
    } else if (plain && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        action = FileTileAction::press;
    }
    if (action && current.isValid()) {
        const QRectF tile(visualRect(current));
        // Keys obey the same offer as clicks: with no area for the action on this tile, the action
        // is not done.
        if (tiles_->actionAreaAt(*action, current.row(), tile)) {
            event->accept();
            tiles_->act(*action, current.row());
            return;
        }
    }
    if (action) {
        // An action key with nothing to act on is left to the parent widgets and kept from the
        // list's own key handling.
        event->ignore();
        return;
    }
    const QModelIndex before = currentIndex();
    QListView::keyPressEvent(event);
    if (currentIndex() != before) {
        // Automatic scrolling is off, so a move by key has to bring its tile into sight here.
        scrollTo(currentIndex());
    }
}

void FileTileView::mousePressEvent(QMouseEvent* event)
{
    keyboardFocus_ = false;
    draggedFromPress_ = false;
    // Stays -1 unless the left button goes down on a tile, since an invalid index has row -1 too;
    // a drag can start only from a row of 0 or more.
    pressedRow_ = -1;
    if (event->button() == Qt::LeftButton) {
        pressedAt_ = event->position().toPoint();
        pressedRow_ = indexAt(pressedAt_).row();
    }
    QAbstractItemView::mousePressEvent(event);
}

void FileTileView::mouseReleaseEvent(QMouseEvent* event)
{
    const QModelIndex pressed = indexAt(event->position().toPoint());
    QAbstractItemView::mouseReleaseEvent(event);
    pressedRow_ = -1;
    // The release that ends a carry is not a click. Reading the flag also clears it, and the next
    // press clears it in any case.
    if (event->button() != Qt::LeftButton || !pressed.isValid() || std::exchange(draggedFromPress_, false)) {
        return;
    }
    if (const std::optional<FileTileAction> action = actionAt(pressed.row(), event->position().toPoint())) {
        tiles_->act(*action, pressed.row());
    }
}

void FileTileView::mouseMoveEvent(QMouseEvent* event)
{
    // A press becomes a drag only after the platform's drag distance, so a slightly unsteady click
    // stays a click. Resetting pressedRow_ to -1 as it is handed over lets one press start one
    // drag.
    if (reorder_ && pressedRow_ >= 0 && (event->buttons() & Qt::LeftButton)
        && (event->position().toPoint() - pressedAt_).manhattanLength() >= QApplication::startDragDistance()) {
        carry(std::exchange(pressedRow_, -1));
        return;
    }
    QAbstractItemView::mouseMoveEvent(event);
    const QModelIndex under = indexAt(event->position().toPoint());
    // The hand shows just where a click would do something, by the same test that the release
    // uses.
    if (under.isValid() && actionAt(under.row(), event->position().toPoint())) {
        viewport()->setCursor(Qt::PointingHandCursor);
    } else {
        viewport()->unsetCursor();
    }
}

bool FileTileView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Leave) {
        viewport()->unsetCursor();
    }
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex under = indexAt(help->pos());
        const std::optional<FileTileAction> action = under.isValid() ? actionAt(under.row(), help->pos()) : std::nullopt;
        const QString tip = action ? tiles_->actionTipAt(*action, under.row()) : QString();
        // With no tip at this point a tip still showing from elsewhere is taken down. Giving
        // showText the tile's rectangle ties the tip to that tile.
        if (tip.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), tip, viewport(), visualRect(under));
        }
        return true;
    }
    return QAbstractItemView::viewportEvent(event);
}

void FileTileView::focusInEvent(QFocusEvent* event)
{
    // Focus that comes by any way but the mouse, Tab for one, shows the ring and scrolls to the
    // current tile; a click does neither, so the list does not jump under the pointer.
    keyboardFocus_ = event->reason() != Qt::MouseFocusReason;
    QAbstractItemView::focusInEvent(event);
    if (keyboardFocus_ && currentIndex().isValid()) {
        scrollTo(currentIndex());
    }
    viewport()->update(visualRect(currentIndex()));
}

QVariant FileTileView::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // Where the keyboard stands in the list, for what brings a focused control into sight: the
    // current tile, else the first, where the keyboard comes in (the whole list's middle would
    // stand far down a long one).
    if (query == Qt::ImCursorRectangle) {
        const QModelIndex current = currentIndex();
        return current.isValid() ? visualRect(current) : tiles_->count() > 0 ? visualRect(tiles_->index(0)) : QRect(0, 0, 1, 1);
    }
    return QListView::inputMethodQuery(query);
}

void FileTileView::carry(int row)
{
    // Set before anything can return, so the release after this press does not act as a click.
    draggedFromPress_ = true;
    // The pressed file may have left the list between the press and the move.
    if (row >= tiles_->count()) {
        return;
    }
    const QPixmap picture = carriedPicture_ ? carriedPicture_(row) : QPixmap();
    carriedRow_ = row;
    viewport()->update(visualRect(tiles_->index(row)));
    // Holds the picture by its middle; without a picture the hot spot is (0, 0).
    const QPoint hotSpot(picture.width() / 2, picture.height() / 2);
    // The drag runs inside this call, with events handled meanwhile. On false no member may be
    // touched any more, which is why the carried row is reset only after the check.
    if (!reorder_->run(*this, reorder_->mark(new QMimeData, row), picture, hotSpot)) {
        return;  // the view or its reorder went during the drag
    }
    carriedRow_ = -1;
    target(-1);
    // A drop may have put many tiles in a new order, so the whole view is painted again.
    viewport()->update();
}

// Moves the drop mark to another tile, -1 for none. Repainting just the old and the new tile keeps
// the many move events of a drag cheap.
void FileTileView::target(int row)
{
    if (row == targetedRow_) {
        return;
    }
    // The list may have become shorter while the old tile was marked.
    if (targetedRow_ >= 0 && targetedRow_ < tiles_->count()) {
        viewport()->update(visualRect(tiles_->index(targetedRow_)));
    }
    targetedRow_ = row;
    if (row >= 0) {
        viewport()->update(visualRect(tiles_->index(row)));
    }
}

void FileTileView::dragEnterEvent(QDragEnterEvent* event)
{
    if (!reorder_ || !reorder_->draggedFrom(event->mimeData())) {
        event->ignore();
        return;
    }
    // Taken for the whole view, so that it is told of each move over it; each move says whether
    // a drop there would land on a tile.
    event->acceptProposedAction();
    target(indexAt(event->position().toPoint()).row());
}

void FileTileView::dragMoveEvent(QDragMoveEvent* event)
{
    // Gives -1 for a drag that is not this helper's as well as for a gap, so both clear the mark
    // and refuse the drop.
    const int row = reorder_ && reorder_->draggedFrom(event->mimeData()) ? indexAt(event->position().toPoint()).row() : -1;
    target(row);
    if (row >= 0) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void FileTileView::dragLeaveEvent(QDragLeaveEvent*)
{
    target(-1);
}

void FileTileView::dropEvent(QDropEvent* event)
{
    target(-1);
    const std::optional<int> from = reorder_ ? reorder_->draggedFrom(event->mimeData()) : std::nullopt;
    // Both rows are read before the move is reported, since that may change the list and with it
    // the tile under this point.
    const int to = indexAt(event->position().toPoint()).row();
    if (!from || to < 0) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    reorder_->moved(*from, to);
}

void FileTileView::focusOutEvent(QFocusEvent* event)
{
    QAbstractItemView::focusOutEvent(event);
    // Paints the current tile again without its ring.
    viewport()->update(visualRect(currentIndex()));
}

}  // namespace tolvane
