#pragma once

// Reads and rewrites the metadata blocks of image bytes in memory with exiv2, without decoding
// pixels. Every exiv2 failure is caught here: a file exiv2 cannot parse simply has no metadata.
//
//   if (std::optional<int> turn = exifOrientation(jpeg)) ...

#include <QByteArray>

#include <optional>

namespace tolvane {

// Once per process: XMP parser set up, BMFF (HEIC, AVIF) enabled where built in, exiv2's own
// console messages muted.
void ensureExiv2Ready();
// Whether the first image directory, the EXIF or the GPS sub-directory holds any entry.
bool hasExifMetadata(const QByteArray& bytes);
// The Orientation entry (1..8), none when absent or unreadable.
std::optional<int> exifOrientation(const QByteArray& bytes);

}  // namespace tolvane
