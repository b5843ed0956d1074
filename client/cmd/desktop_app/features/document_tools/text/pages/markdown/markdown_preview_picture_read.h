#pragma once

// How the markdown preview reads a picture its document names: through the app's bounded picture
// reader, on a worker, within a file size and a decoded size of its own, and scaled to the size
// the preview shows it at. A picture past a bound is refused before it is decoded.
//
//   QImage shown = readPreviewPicture(path, previewWidth);   // null: refused or unreadable

#include <QImage>
#include <QSize>
#include <QString>

namespace tolvane {

// The largest picture file the preview reads.
constexpr qint64 kPreviewPictureFileBytes = qint64(32) << 20;
// The largest picture it decodes, in megapixels, and the allocation that takes in megabytes.
constexpr int kPreviewPictureDecodedMegapixels = 40;
constexpr int kPreviewPictureAllocationLimitMb = kPreviewPictureDecodedMegapixels * 4;
// The most pixels a picture is shown with: 4 MB a picture however large the file's.
constexpr qint64 kPreviewPictureShownPixels = 1000 * 1000;

// The size a picture of `upright` size is shown at in a preview `width` wide: never larger than
// it is, at most `width` wide and kPreviewPictureShownPixels in all, at least one pixel each way.
QSize previewPictureSize(QSize upright, int width);

// The picture at `path` upright, at previewPictureSize, in a format a pixmap takes as it is; a
// null image when it is refused by a bound or nothing decodes. Blocks: for a worker.
QImage readPreviewPicture(const QString& path, int width);

}  // namespace tolvane
