#pragma once

// GIF through giflib: each frame gets its own NeuQuant palette (sampling factor 10) and
// Floyd–Steinberg dithering; a picture with transparent pixels keeps palette entry 255 for them.
// A loop count of 0 repeats for ever. Throws ImageEncodeError.
//
//   QByteArray gif = writeGif({{frame1, 10}, {frame2, 10}}, 0);

#include "features/image_tools/services/raster/raster_image.h"

#include <QByteArray>
#include <QList>

namespace tolvane {

struct GifFrame {
    RasterImage image;
    int delayCs = 0;  // hundredths of a second
    int disposal = 1;  // what follows the frame: 1 leaves it, 2 restores the background
};

constexpr int kDefaultGifFrameDelayCs = 80;
constexpr int kGifSamplingFactor = 10;

QByteArray writeGif(const QList<GifFrame>& frames, int loopCount);

}  // namespace tolvane
