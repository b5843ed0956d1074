#pragma once

// The tile of a file in the metadata removal list (FileTileView): the picture over the name, the
// size and an "EXIF" badge when metadata was found; a selection circle at the top left, the run's
// status at the top right, and a remove mark at the bottom right while no run is going on. A
// press toggles the selection.

#include "core/widgets/file_tiles/file_tile_model.h"

#include <QRectF>
#include <QString>
#include <QStringList>

namespace tolvane {

enum class MetadataFileStatus { pending, processing, success, failed };

struct MetadataFileTile {
    QString name;
    QString sizeText;
    bool hasMetadata = false;
    MetadataFileStatus status = MetadataFileStatus::pending;
    bool selected = false;
    bool removable = true;

    static QRectF pictureArea(const QRectF& tile);
    static QRectF removeArea(const QRectF& tile);
    // What paint() writes.
    QStringList shownTexts() const;
    void paint(const FileTilePaint& paint) const;
};

}  // namespace tolvane
