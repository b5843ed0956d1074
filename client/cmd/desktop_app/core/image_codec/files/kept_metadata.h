#pragma once

// What a clean copy may keep of its source besides the pixels: the ICC colour profile and, for
// PNG, the ordinary text entries. Text holding XMP or raw EXIF/IPTC/XMP profiles, and JPEG
// comments, are never written again.
//
//   KeptMetadata kept = keptMetadataOf(decoded.pixels, true);
//   QByteArray png = encodeCleanPng(image, 6, kept);

#include "core/image_codec/raster/raster_image.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace tolvane {

struct KeptMetadata {
    QByteArray iccProfile;
    QList<QPair<QString, QString>> texts;
};

bool isMetadataTextKey(const QString& key);
KeptMetadata keptMetadataOf(const QImage& decoded, bool keepTexts);
// JPEG without comments or EXIF, with the profile when there is one. Throws ImageEncodeError.
QByteArray encodeCleanJpeg(const RasterImage& image, int quality, const KeptMetadata& kept);
// PNG through the shared writer with iCCP and text chunks put in after IHDR.
QByteArray encodeCleanPng(const RasterImage& image, int level, const KeptMetadata& kept);

}  // namespace tolvane
