/*
 * Computes a tile grid with integer arithmetic from a shape and a width. One step derives the
 * column count, tile size and steps; the other functions turn an index into a rectangle and a
 * point back into an index from those numbers alone, so painting and hit testing agree.
 */
#include "core/widgets/file_tiles/file_tile_shape.h"

#include <algorithm>
#include <cmath>

namespace tolvane {

FileTilePlaces FileTilePlaces::at(const FileTileShape& shape, int width)
{
    FileTilePlaces places;
    const int spacing = std::max(0, shape.spacing);
    const int widest = std::max(1, shape.maxTileWidth);
    width = std::max(1, width);
    if (shape.columns > 0) {
        places.columns = shape.columns;
    } else if (shape.flows) {
        // One spacing is added to the width because the last tile needs none after it: 500 wide
        // with tiles of 140 and spacing 12 gives 512 / 152, so 3 columns.
        places.columns = std::max(1, (width + spacing) / (widest + spacing));
    } else {
        places.columns = std::max(1, int(std::ceil(double(width + spacing) / (widest + spacing))));
    }
    const int column = std::max(1, (width - (places.columns - 1) * spacing) / places.columns);
    places.tileWidth = shape.flows ? widest : shape.columns > 0 ? std::min(column, widest) : column;
    places.columnStep = (shape.flows ? widest : column) + spacing;
    if (shape.columns > 0 && places.tileWidth < column) {
        // Tiles of fixed columns that stop short of their columns share the room left over in
        // equal gaps before, between and after them, as widgets of a narrower maximum do in a
        // grid layout's row.
        const int leftOver = width - places.columns * places.tileWidth - (places.columns - 1) * spacing;
        // With 2 columns of at most 320 in 800 and spacing 12, 148 is left over: the inset is 49,
        // the step 381, and the tiles start at 49 and 430.
        places.inset = leftOver / (places.columns + 1);
        places.columnStep = places.tileWidth + spacing + places.inset;
    }
    places.tileHeight = shape.tileHeight > 0 ? shape.tileHeight : std::max(1, int(places.tileWidth / shape.aspect));
    places.rowStep = places.tileHeight + spacing;
    return places;
}

int FileTilePlaces::heightFor(int count) const
{
    if (count <= 0) {
        return 0;
    }
    const int rows = (count + columns - 1) / columns;
    // The last row has no gap below it.
    return rows * rowStep - (rowStep - tileHeight);
}

QRect FileTilePlaces::rectOf(int index) const
{
    return {(index % columns) * columnStep + inset, (index / columns) * rowStep, tileWidth, tileHeight};
}

int FileTilePlaces::rowAt(int y) const
{
    return std::max(0, y) / rowStep;
}

int FileTilePlaces::indexAt(QPoint point, int count) const
{
    if (point.x() < 0 || point.y() < 0) {
        return -1;
    }
    const int column = point.x() / columnStep;
    const int row = point.y() / rowStep;
    if (column >= columns) {
        return -1;
    }
    const int index = row * columns + column;
    // The division also assigns gaps and the inset to a column, so the rectangle decides.
    if (index >= count || !rectOf(index).contains(point)) {
        return -1;
    }
    return index;
}

}  // namespace tolvane
