#pragma once

// Maps a picture onto a palette with Floyd–Steinberg error diffusion (7/16 right, 3/16 below
// left, 5/16 below, 1/16 below right). Pixels whose alpha is below 128 take `transparentIndex`
// when there is one and pass no error on.

#include "core/image_codec/encoding/neuquant.h"
#include "core/image_codec/raster/raster_image.h"

#include <QByteArray>

#include <optional>

namespace tolvane {

// One palette index per pixel, row by row.
QByteArray ditherToPalette(const RasterImage& image, const NeuQuant& quantiser,
                           std::optional<int> transparentIndex);

}  // namespace tolvane
