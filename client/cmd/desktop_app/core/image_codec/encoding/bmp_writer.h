#pragma once

// An uncompressed BMP: 24 bits per pixel for a picture without alpha, 32 bits with an alpha mask
// (version 4 header) for one with it. Rows bottom-up, each padded to four bytes.

#include "core/image_codec/raster/raster_image.h"

#include <QByteArray>

namespace tolvane {

QByteArray writeBmp(const RasterImage& image);

}  // namespace tolvane
