#pragma once

// The file tile of the format detection page and the names of its filters. A tile is painted by
// the page's FileTileView from its file as it stands (its status, result and selection); a press
// on it shows its details, its remove mark takes it off the list while it waits. The summary card
// and the detail panel stand beside it (detection_summary_card.h, detection_detail_panel.h).

#include "features/convert/domain/format_detection/detection_records.h"

#include "core/widgets/file_tiles/file_tile_model.h"
#include "core/widgets/file_tiles/file_tile_shape.h"

#include <QRectF>
#include <QStringList>

namespace tolvane {

QString detectionFilterLabel(DetectionFilterType filter);
// The filter's own name in keys ("mismatch"), the same in every language.
QString detectionFilterId(DetectionFilterType filter);

struct DetectionFileTile {
    static constexpr FileTileShape kShape{.maxTileWidth = 160, .spacing = 12, .tileHeight = 188, .flows = true};

    DetectionFile file;
    bool selected = false;

    // Whether the tile shows the file's picture (a picture file by its name), else its category's icon.
    bool showsPicture() const;
    // Where a tile laid at `tile` shows its picture.
    static QRectF pictureArea(const QRectF& tile);
    static QRectF removeArea(const QRectF& tile);
    bool offersRemove() const { return file.status == DetectionFileStatus::pending; }
    QString lineText() const;
    // What paint() writes.
    QStringList shownTexts() const;
    void paint(const FileTilePaint& paint) const;
};

}  // namespace tolvane
