#pragma once

// One image of the stitch grid, as the page's FileTileView paints it: the picture covering a
// square, its position among the selected images (or a dark veil when not selected), its size,
// and a remove mark. A press toggles the selection; the tile can be dragged onto another to move
// it there (the view's reorder). The grid makes no widget for an image: its rows are these
// records, compared to tell the view which tiles changed.

#include "core/widgets/file_tiles/file_tile_model.h"

#include <QPixmap>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace tolvane {

struct StitchImageTile {
    // The side of the picture a drag carries.
    static constexpr int kCarriedSide = 80;

    QString path;
    QString fileName;
    int width = 0;
    int height = 0;
    bool selected = true;
    int selectedPosition = 0;  // 1-based among the selected, 0 when not selected

    bool operator==(const StitchImageTile&) const = default;

    // Where the picture covers the tile laid at `tile`, inside its 2 px margin.
    static QRectF pictureArea(const QRectF& tile);
    static QRectF removeArea(const QRectF& tile);
    // What a drag carries of a tile showing `picture` (null while it has not come).
    static QPixmap carriedPicture(const QImage& picture);

    QString badgeText() const;
    QString sizeText() const;
    // What paint() writes.
    QStringList shownTexts() const;
    void paint(const FileTilePaint& paint) const;
};

}  // namespace tolvane
