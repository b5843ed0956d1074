#pragma once

// An animated PNG written by hand (acTL, fcTL, IDAT for the first frame, fdAT for the rest),
// every row Paeth-filtered and deflated with zlib at `level`. All frames cover the whole canvas
// of the first; RGBA when any frame has an alpha channel. A play count of 0 repeats for ever.
// Throws ImageEncodeError.
//
//   QByteArray png = writeApng({{frame1, 100}, {frame2, 100}}, 0, 9, iccProfile);

#include "core/image_codec/raster/raster_image.h"

#include <QByteArray>
#include <QList>

namespace tolvane {

struct ApngFrame {
    RasterImage image;
    int delayMs = 0;
};

QByteArray writeApng(const QList<ApngFrame>& frames, int playCount, int level, const QByteArray& iccProfile = {});

}  // namespace tolvane
