#pragma once

// The smallest TIFF every reader takes: little-endian, one directory of ten entries, one
// uncompressed strip of 8-bit RGB (alpha dropped). The file is exactly 140 + W·H·3 bytes.
//
//   SafeOutputFile::writePieces(path, [&](const SafeOutputFile::PieceSink& put) { writeTiffPieces(picture, put); });

#include "core/image_codec/raster/raster_image.h"

#include <QByteArray>
#include <QByteArrayView>

#include <functional>

namespace tolvane {

constexpr int kTiffPixelOffset = 140;
// The rows of a piece: whole rows, about this many bytes of them, at least one.
constexpr qsizetype kTiffPieceBytes = qsizetype(2) << 20;

// The file handed to `put` in order: the header, then runs of whole rows laid out in one buffer
// of about kTiffPieceBytes that is refilled for each, so that a caller writing each piece as it
// comes never holds the file (a 12-megapixel one is 36 MB). A piece lives for its call only.
void writeTiffPieces(const RasterImage& image, const std::function<void(QByteArrayView piece)>& put);
// The pieces joined.
QByteArray writeTiff(const RasterImage& image);

}  // namespace tolvane
