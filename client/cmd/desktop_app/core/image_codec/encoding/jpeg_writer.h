#pragma once

// Baseline JPEG through libjpeg-turbo: the standard tables scaled by the IJG quality rule (1..100),
// chroma at full resolution (4:4:4), alpha ignored. An EXIF block goes into APP1 and an ICC
// profile into APP2 markers. Throws ImageEncodeError.
//
//   QByteArray jpeg = writeJpeg(picture, 85, {exifTiffBlock, iccProfile});

#include "core/image_codec/raster/raster_image.h"

#include <QByteArray>

namespace tolvane {

struct JpegExtras {
    QByteArray exif;  // the TIFF structure that follows "Exif\0\0"
    QByteArray iccProfile;
};

QByteArray writeJpeg(const RasterImage& image, int quality, const JpegExtras& extras = {});

}  // namespace tolvane
