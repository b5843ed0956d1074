#pragma once

// The tile of a chosen image in the compress page's lists (FileTileView): the picture with its
// format badge, name and size, the progress while processing, a check or cross badge when done,
// the size after processing with the saving, and a remove mark (not while processing).

#include "core/widgets/file_tiles/file_tile_model.h"

#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>

namespace tolvane {

struct ImageGridTile {
    QString fileName;
    qint64 size = 0;
    QString format;
    bool isProcessing = false;
    double progress = 0;
    bool isCompleted = false;
    bool hasError = false;
    std::optional<qint64> resultSize;
    bool removable = false;

    // The app's file size words up to megabytes: "512 B", "1.5 KB", "1024.0 KB", "1.0 MB".
    static QString formatSize(qint64 bytes);
    // (S − R) / S × 100 truncated, 0 for S = 0; shown after a "-".
    static int savingPercent(qint64 size, std::optional<qint64> resultSize);
    // Where a tile laid at `tile` shows its picture and its remove mark.
    static QRectF pictureArea(const QRectF& tile);
    static QRectF removeArea(const QRectF& tile);

    QString savingBadgeText() const;
    bool showsRemoveMark() const { return removable && !isProcessing; }
    // What paint() writes.
    QStringList shownTexts() const;
    void paint(const FileTilePaint& paint) const;
};

}  // namespace tolvane
