#pragma once

// File and buffer helpers that every local image tool shares: whole-file reads, the guard that
// refuses pixel buffers beyond the decoder's allocation limit. All of it runs on a worker thread.

#include "core/image_codec/raster/raster_image.h"

#include <QByteArray>
#include <QString>

namespace tolvane {

// Throws FileSystemError when the file cannot be read.
QByteArray readLocalImageFile(const QString& path);
bool localImageFileExists(const QString& path);
// Throws StateError when a width × height RGBA buffer would pass the allocation limit.
void ensurePixelBufferFits(qint64 width, qint64 height);
// Decodes, or returns false (no throw) when the bytes are no image the codecs accept.
bool tryDecodeRaster(const QByteArray& bytes, RasterImage& out);

}  // namespace tolvane
