#pragma once

// What the EXIF module (libtolvane_image_exif.so, the exiv2 side of the image tools) hands App:
// one table of functions behind one C entry. exiv2 and its XMP parser cost every start their
// mappings and relocations, so App loads the module when an image's metadata is first read
// (exif_entries.cpp). Every function catches exiv2's failures and reports them in `error`.

#include "core/image_codec/files/exif_tag.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace tolvane {

struct ExifReaderTable {
    // Bumped whenever the table changes; App refuses a module of another version.
    int version = 0;
    bool (*hasExifMetadata)(const QByteArray& bytes, QString& error) = nullptr;
    std::optional<int> (*orientation)(const QByteArray& bytes, QString& error) = nullptr;
    // Empty for a file exiv2 does not know or one without entries.
    ExifData (*readTags)(const QByteArray& bytes, QString& error) = nullptr;
};

inline constexpr int kExifReaderTableVersion = 1;
inline constexpr const char* kExifReaderTableEntry = "tolvane_image_exif_reader";

}  // namespace tolvane

extern "C" {
using TolvaneExifReaderEntry = const tolvane::ExifReaderTable* (*)();
}
