#pragma once

// PNG through libpng: every row Paeth-filtered, deflate at `level` (0..9), RGB or RGBA by the
// picture's channel count. Throws ImageEncodeError.

#include "features/image_tools/services/raster/raster_image.h"

#include <QByteArray>

namespace tolvane {

QByteArray writePng(const RasterImage& image, int level);

}  // namespace tolvane
