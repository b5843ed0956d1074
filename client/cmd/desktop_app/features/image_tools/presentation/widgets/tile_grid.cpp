/*
 * Lays child widgets out in equal cells whose number per row and size follow from the grid's
 * width. Every change of tiles or shape ends in placeFrom, which moves the tiles, shows them and
 * updates the minimum height. heightForWidth repeats the column and cell arithmetic of placeFrom,
 * so the two must change together or the reserved height no longer fits the rows.
 */
#include "features/image_tools/presentation/widgets/tile_grid.h"

#include "core/widgets/layout/scrolling_column.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace tolvane {

TileGrid::TileGrid(QList<QWidget*> tiles, int maxTileWidth, int spacing, double aspect, QWidget* parent)
    : QWidget(parent), tiles_(std::move(tiles)), maxTileWidth_(maxTileWidth), spacing_(spacing), aspect_(aspect)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    for (QWidget* tile : tiles_) {
        tile->setParent(this);
    }
}

// Adding one spacing to the width lets each column count as tile plus spacing, and rounding up
// keeps tiles within the limit. With a limit of 160 and spacing 10, width 500 gives 510 / 170 = 3
// columns of 160; width 501 gives 4 columns of 117.
int TileGrid::columnsFor(int width) const
{
    return std::max(1, int(std::ceil(double(width + spacing_) / (maxTileWidth_ + spacing_))));
}

int TileGrid::tileHeightFor(int side) const
{
    int height = int(side / aspect_);
    if (!growsToTiles_) {
        return height;
    }
    // One tall tile raises the height for the whole grid, so every tile has to be asked.
    for (const QWidget* tile : tiles_) {
        if (tile->hasHeightForWidth()) {
            height = std::max(height, tile->heightForWidth(side));
        }
    }
    return height;
}

int TileGrid::heightForWidth(int width) const
{
    if (tiles_.isEmpty()) {
        return 0;
    }
    const int columns = columnsFor(width);
    const int side = (width - (columns - 1) * spacing_) / columns;
    const int tileHeight = tileHeightFor(side);
    // Rounds up so that a part-filled last row counts: 7 tiles in 3 columns give (7 + 2) / 3 = 3
    // rows.
    const int rows = (int(tiles_.size()) + columns - 1) / columns;
    return rows * tileHeight + (rows - 1) * spacing_;
}

QSize TileGrid::sizeHint() const
{
    const int width = std::max(this->width(), maxTileWidth_);
    return {width, heightForWidth(width)};
}

void TileGrid::resizeEvent(QResizeEvent* event)
{
    // setTiles and the setters pass null to lay out again at the present size; the base handler
    // needs a real event.
    if (event) {
        QWidget::resizeEvent(event);
    }
    placeFrom(0);
}

void TileGrid::placeFrom(int first)
{
    const int columns = columnsFor(width());
    const int side = (width() - (columns - 1) * spacing_) / columns;
    const int tileHeight = tileHeightFor(side);
    for (int i = first; i < tiles_.size(); ++i) {
        QWidget* tile = tiles_[i];
        const QRect place((i % columns) * (side + spacing_), (i / columns) * (tileHeight + spacing_), side, tileHeight);
        // Only the tiles that move or come are touched: the grid is laid out again each time a
        // tile is added, and a grid of thousands would move each of them every time.
        if (tile->geometry() != place) {
            tile->setGeometry(place);
        }
        // setParent hides a widget, so newly taken tiles arrive hidden, as do tiles that an
        // earlier setTiles dropped.
        if (tile->isHidden()) {
            tile->show();
        }
    }
    // A new minimum can resize the grid and run placeFrom again; at an unchanged width that run
    // finds the tiles already in place.
    const int wanted = std::max(heightForWidth(width()), heightWhileItsBarStands(*this));
    if (minimumHeight() != wanted) {
        setMinimumHeight(wanted);
    }
}

void TileGrid::setTiles(QList<QWidget*> tiles)
{
    if (tiles == tiles_) {
        return;
    }
    // Built before `tiles` is moved from below.
    const QSet<QWidget*> kept(tiles.cbegin(), tiles.cend());
    for (QWidget* old : std::as_const(tiles_)) {
        if (!kept.contains(old)) {
            old->hide();
        }
    }
    tiles_ = std::move(tiles);
    for (QWidget* tile : std::as_const(tiles_)) {
        if (tile->parentWidget() != this) {
            tile->setParent(this);
        }
    }
    updateGeometry();
    resizeEvent(nullptr);
}

void TileGrid::appendTiles(const QList<QWidget*>& tiles)
{
    if (tiles.isEmpty()) {
        return;
    }
    const int first = int(tiles_.size());
    tiles_.append(tiles);
    for (QWidget* tile : tiles) {
        tile->setParent(this);
    }
    updateGeometry();
    // A tile that grows the grid's tiles moves every one of them.
    placeFrom(growsToTiles_ ? 0 : first);
}

void TileGrid::setGrowsToTiles(bool grows)
{
    if (grows != growsToTiles_) {
        growsToTiles_ = grows;
        updateGeometry();
        resizeEvent(nullptr);
    }
}

void TileGrid::setMaxTileWidth(int maxTileWidth)
{
    if (maxTileWidth != maxTileWidth_) {
        maxTileWidth_ = maxTileWidth;
        updateGeometry();
        resizeEvent(nullptr);
    }
}

// `aspect` must not be zero, since tileHeightFor divides by it. Columns and tile widths stay; only
// heights change.
void TileGrid::setAspect(double aspect)
{
    if (aspect != aspect_) {
        aspect_ = aspect;
        updateGeometry();
        resizeEvent(nullptr);
    }
}

}  // namespace tolvane
