#pragma once

// Reads the metadata blocks of image bytes in memory with exiv2, without decoding pixels. exiv2
// lives in the EXIF module, loaded on first use (blocking: call these on a worker). Every exiv2
// failure is caught: a file exiv2 cannot parse, like a missing module, simply has no metadata.
//
//   if (std::optional<int> turn = exifOrientation(jpeg)) ...

#include "core/image_codec/files/exif_tag.h"

#include <QByteArray>

#include <optional>

namespace tolvane {

// Whether the first image directory, the EXIF or the GPS sub-directory holds any entry.
bool hasExifMetadata(const QByteArray& bytes);
// The Orientation entry (1..8), none when absent or unreadable.
std::optional<int> exifOrientation(const QByteArray& bytes);
// Every EXIF entry in file order; empty for a file exiv2 does not know or one without entries.
ExifData readExifTags(const QByteArray& bytes);

}  // namespace tolvane
