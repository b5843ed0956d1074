#pragma once

// PNG through libpng: every row Paeth-filtered, deflate at `level` (0..9), RGB or RGBA by the
// picture's channel count; a large picture's rows are deflated on several threads (png_stripes.h).
// Throws ImageEncodeError.

#include "core/image_codec/raster/raster_image.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace tolvane {

// What a converted picture carries over besides its pixels.
struct PngExtras {
    QByteArray iccProfile;                 // written as iCCP when not empty
    QList<QPair<QString, QString>> texts;  // written as iTXt, keyword first
};

QByteArray writePng(const RasterImage& image, int level);
QByteArray writePng(const RasterImage& image, int level, const PngExtras& extras);
// The same with every row Up-filtered, for pictures of flat blocks whose rows repeat (codes): a
// repeated row becomes zeros, which deflate takes in a fraction of the time Paeth's rows cost.
QByteArray writeUpFilteredPng(const RasterImage& image, int level);
// Four channels, Up-filtered rows deflated for pictures that are nothing but flat blocks on a
// pixel grid, whose rows repeat (png_flat_blocks.h): `image.pixels` in Format_RGBA8888.
QByteArray writeFlatBlocksPng(const RasterImage& image);

}  // namespace tolvane
