#pragma once

// The EXIF block of an image file as stored: the TIFF structure of a JPEG's "Exif" APP1 segment
// or of a PNG's eXIf chunk; empty when the file has none.
//
//   const QByteArray exif = uprightExif(exifBlockOf(fileBytes));

#include <QByteArray>

namespace tolvane {

QByteArray exifBlockOf(const QByteArray& fileBytes);

// The block with its orientation tag set to 1: decoding already turned the pixels upright, and a
// kept tag would turn them a second time.
QByteArray uprightExif(const QByteArray& tiff);

}  // namespace tolvane
