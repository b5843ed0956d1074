#pragma once

// The tile of a file on the batch convert page (FileTileView), 140 × 165: the remove mark of a
// file waiting, else its status glyph, at the top right; a picture's thumbnail or the glyph of its
// kind; the name; the size (its output's once converted, green when smaller, amber when larger);
// the card tinted green or red once converted or failed.

#include "features/convert/presentation/batch_convert/batch_file.h"

#include "core/widgets/file_tiles/file_tile_model.h"
#include "core/widgets/file_tiles/file_tile_shape.h"

#include <QRectF>
#include <QStringList>

class QWidget;

namespace tolvane {

struct BatchFileTile {
    static constexpr FileTileShape kShape{.maxTileWidth = 140, .spacing = 12, .tileHeight = 165, .flows = true};
    static constexpr int kThumbnailSide = 64;

    BatchFile file;

    // Where the thumbnail of a tile laid at `tile` is decoded for (its size is what counts).
    static QRectF pictureArea(const QRectF& tile);
    // The remove mark of a waiting file, as the theme of `view` sizes it.
    static QRectF removeArea(const QRectF& tile, const QWidget* view);

    QString sizeText() const;
    // What paint() writes.
    QStringList shownTexts() const { return {file.name, sizeText()}; }
    void paint(const FileTilePaint& paint) const;
};

}  // namespace tolvane
