#pragma once

// The smallest TIFF every reader takes: little-endian, one directory of ten entries, one
// uncompressed strip of 8-bit RGB (alpha dropped). The file is exactly 140 + W·H·3 bytes.

#include "core/image_codec/raster/raster_image.h"

#include <QByteArray>

namespace tolvane {

constexpr int kTiffPixelOffset = 140;

QByteArray writeTiff(const RasterImage& image);

}  // namespace tolvane
