#pragma once

// Where the tiles of a FileTileView stand at a width: in rows from the top left, `spacing` apart
// and none at the edges. Three forms:
//
//   {.maxTileWidth = 240, .spacing = 12, .aspect = 0.85}   // as many columns as fit, each at most
//                                                          // 240 wide, the tiles widened to fill
//                                                          // the row, their height by the aspect
//   {.maxTileWidth = 140, .spacing = 12, .tileHeight = 165, .flows = true}
//                                                          // tiles of one size, as many a row as
//                                                          // fit, from the left
//   {.maxTileWidth = 320, .spacing = 12, .tileHeight = 114, .columns = 2}
//                                                          // two columns, each tile as wide as its
//                                                          // column up to 320, the room left over
//                                                          // in equal gaps around them

#include <QRect>

namespace tolvane {

struct FileTileShape {
    int maxTileWidth = 240;
    int spacing = 12;
    // Width to height, for tiles of no fixed height.
    double aspect = 1.0;
    // A fixed height of every tile; 0: from the width by the aspect.
    int tileHeight = 0;
    // A fixed count of columns; 0: as many as the width holds.
    int columns = 0;
    // Tiles of maxTileWidth that flow from the left, rather than widened to fill the row.
    bool flows = false;

    bool operator==(const FileTileShape&) const = default;
};

// The tiles' places at one width: every tile is as large as the others.
struct FileTilePlaces {
    int columns = 1;
    int tileWidth = 0;
    int tileHeight = 0;
    int columnStep = 0;  // from one column's left to the next
    int rowStep = 0;     // from one row's top to the next
    int inset = 0;       // from the left to the first tile, when fixed columns' tiles are narrower

    static FileTilePlaces at(const FileTileShape& shape, int width);
    // The height `count` tiles take.
    int heightFor(int count) const;
    QRect rectOf(int index) const;
    // The tile under `point`, -1 in a gap or past the last of `count`.
    int indexAt(QPoint point, int count) const;
    // The row that `y` falls in (or the gap below it).
    int rowAt(int y) const;
};

}  // namespace tolvane
