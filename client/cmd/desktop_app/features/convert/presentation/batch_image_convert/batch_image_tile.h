#pragma once

// The tile of an image on the batch image convert page (FileTileView), up to 320 × 114, two a
// row: the picture glyph, the name over the status, and the button that opens the output once
// the run has made one.

#include "features/convert/presentation/batch_image_convert/batch_image_models.h"

#include "core/widgets/file_tiles/file_tile_model.h"
#include "core/widgets/file_tiles/file_tile_shape.h"

#include <QRectF>
#include <QStringList>

namespace tolvane {

struct BatchImageTile {
    static constexpr FileTileShape kShape{.maxTileWidth = 320, .spacing = 12, .tileHeight = 114, .columns = 2};

    BatchImageFile file;
    // The run's results are shown: a file with an output offers to open it.
    bool resultsShown = false;

    bool opensOutput() const { return resultsShown && file.outputPath.has_value(); }
    static QRectF openArea(const QRectF& tile);
    // What paint() writes.
    QStringList shownTexts() const { return {file.name, batchImageStatusText(file.status)}; }
    void paint(const FileTilePaint& paint) const;
};

}  // namespace tolvane
