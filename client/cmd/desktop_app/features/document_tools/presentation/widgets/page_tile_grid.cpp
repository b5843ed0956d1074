/*
 * Shows numbered tiles in a scrolling grid and asks a builder for each one only when its row comes
 * near the view. The column count comes from the viewport's width, and tile positions and content
 * height are computed from it, so a resize places the existing tiles again. Showing, resizing and
 * scrolling all end in the same fill step, which skips slots that already have a tile. Tiles
 * belong to the content widget and are remembered as plain pointers, so they must not be deleted
 * elsewhere.
 */
#include "features/document_tools/presentation/widgets/page_tile_grid.h"

#include "core/widgets/layout/scroll_tab_stop.h"

#include <QEvent>
#include <QScrollBar>

#include <algorithm>

namespace tolvane::document_tools {

PageTileGrid::PageTileGrid(int count, QSize tileSize, TileBuilder build, QWidget* parent)
    : QScrollArea(parent), tileSize_(tileSize), build_(std::move(build)), content_(new QWidget),
      tiles_(std::size_t(std::max(0, count)), nullptr)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    followContentForTabStop(this);
    // The content's height is ours to set; only its width follows the viewport.
    setWidgetResizable(false);
    content_->setAttribute(Qt::WA_NoSystemBackground);
    setWidget(content_);
    // Sizes the content only: the grid is not visible yet, so no tile is built before the show
    // event.
    relayout();
}

int PageTileGrid::builtCount() const
{
    return int(std::count_if(tiles_.begin(), tiles_.end(), [](QWidget* tile) { return tile != nullptr; }));
}

QWidget* PageTileGrid::tileOf(int pageNumber) const
{
    return pageNumber >= 1 && pageNumber <= count() ? tiles_[std::size_t(pageNumber - 1)] : nullptr;
}

int PageTileGrid::columnCount() const
{
    // The last column needs no gap after it, so one spacing is added back. With 120-wide tiles, a
    // 548-wide viewport gives (548 - 32 + 12) / 132 = 4 columns, and 547 gives 3. A viewport
    // narrower than one tile still gets one column.
    const int room = viewport()->width() - 2 * kMargin + kSpacing;
    return std::max(1, room / (tileSize_.width() + kSpacing));
}

int PageTileGrid::contentHeight() const
{
    if (tiles_.empty()) {
        return 2 * kMargin;
    }
    // Rounds up so a partly filled last row counts: 10 tiles in 4 columns make 13 / 4 = 3 rows.
    const int rows = (count() + columnCount() - 1) / columnCount();
    return 2 * kMargin + rows * tileSize_.height() + (rows - 1) * kSpacing;
}

QRect PageTileGrid::tileRect(int index) const
{
    const int columns = columnCount();
    return {kMargin + (index % columns) * (tileSize_.width() + kSpacing),
            kMargin + (index / columns) * (tileSize_.height() + kSpacing), tileSize_.width(), tileSize_.height()};
}

void PageTileGrid::relayout()
{
    content_->resize(viewport()->width(), contentHeight());
    for (int i = 0; i < count(); ++i) {
        if (QWidget* tile = tiles_[std::size_t(i)]) {
            tile->setGeometry(tileRect(i));
        }
    }
    buildVisible();
}

void PageTileGrid::buildVisible()
{
    // A hidden grid (not yet shown, or being torn down) has no view to fill.
    if (!isVisible() || tiles_.empty() || !build_) {
        return;
    }
    const int rowHeight = tileSize_.height() + kSpacing;
    const int top = verticalScrollBar()->value();
    const int bottom = top + viewport()->height();
    const int columns = columnCount();
    const int rows = (count() + columns - 1) / columns;
    // One row beyond each edge, so a slow scroll never shows an empty slot.
    const int firstRow = std::max(0, (top - kMargin) / rowHeight - 1);
    const int lastRow = std::min(rows - 1, (bottom - kMargin) / rowHeight + 1);
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int i = row * columns; i < std::min(count(), (row + 1) * columns); ++i) {
            if (tiles_[std::size_t(i)]) {
                continue;
            }
            QWidget* tile = build_(i + 1);
            tile->setParent(content_);
            tile->setGeometry(tileRect(i));
            // Qt leaves a widget hidden when it gets a new parent that is already visible, so it
            // has to be shown explicitly.
            tile->show();
            tiles_[std::size_t(i)] = tile;
        }
    }
}

bool PageTileGrid::viewportEvent(QEvent* event)
{
    // The viewport, not the area, sets the columns: it narrows when the scroll bar appears.
    const bool handled = QScrollArea::viewportEvent(event);
    if (event->type() == QEvent::Resize) {
        relayout();
    }
    return handled;
}

void PageTileGrid::showEvent(QShowEvent* event)
{
    QScrollArea::showEvent(event);
    relayout();
}

void PageTileGrid::scrollContentsBy(int dx, int dy)
{
    QScrollArea::scrollContentsBy(dx, dy);
    buildVisible();
}

}  // namespace tolvane::document_tools
