#pragma once

// The tile of an image in the batch watermark list (FileTileView): the picture cut to fill, the
// name and "w x h" (in the warning colour when the size differs from the reference), a border by
// state, a veil with a turning arc while processing, a check or cross badge when done and, outside
// a run, a remove mark.

#include "features/image_tools/presentation/pages/image_batch_watermark/batch_watermark_file.h"

#include "core/theme/theme_data.h"
#include "core/widgets/file_tiles/file_tile_model.h"

#include <QColor>
#include <QRectF>
#include <QSize>
#include <QStringList>

#include <optional>

namespace tolvane {

struct WatermarkFileTile {
    BatchWatermarkFile file;
    // The size every image of the batch must have: the first one's.
    std::optional<QSize> reference;
    // A run goes on: nothing is removed meanwhile.
    bool processing = false;

    static QRectF pictureArea(const QRectF& tile);
    static QRectF removeArea(const QRectF& tile);

    bool isMismatched() const;
    QColor borderColor(const ThemeData& theme) const;
    double borderWidth() const;
    QString sizeText() const;
    bool showsRemoveMark() const { return !processing; }
    bool turns() const { return file.status == QLatin1String("processing"); }
    // What paint() writes.
    QStringList shownTexts() const { return {file.name, sizeText()}; }
    void paint(const FileTilePaint& paint) const;
};

}  // namespace tolvane
