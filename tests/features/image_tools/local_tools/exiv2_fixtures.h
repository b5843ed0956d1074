/*
 * withMetadata opens an encoded picture in memory, sets just the entries its spec asks for and
 * returns the rewritten file. metadataIn opens such bytes again and reports which kinds of
 * metadata they hold. A test can thus stamp a picture, pass it through a service and check what is
 * left. Both work on byte arrays alone and touch no disk file.
 */
#pragma once

// JPEG and PNG fixtures with metadata written by exiv2 at run time: orientation, GPS position,
// camera entries, XMP and a comment.

#include <QByteArray>

#include <exiv2/exiv2.hpp>

namespace tolvane::test {

struct MetadataSpec {
    int orientation = 0;  // 0: none
    bool gps = false;
    bool camera = false;
    bool xmp = false;
    bool comment = false;
};

inline QByteArray withMetadata(const QByteArray& bytes, const MetadataSpec& spec)
{
    Exiv2::XmpParser::initialize();
    Exiv2::Image::AutoPtr image =
        Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte*>(bytes.constData()), long(bytes.size()));
    image->readMetadata();
    Exiv2::ExifData& exif = image->exifData();
    if (spec.orientation) {
        // The tag is a SHORT in the Exif standard, and the uint16_t cast selects that value type.
        exif["Exif.Image.Orientation"] = uint16_t(spec.orientation);
    }
    if (spec.camera) {
        exif["Exif.Image.Make"] = "Tolvane Test Camera";
        exif["Exif.Image.Model"] = "TT-1";
        exif["Exif.Photo.DateTimeOriginal"] = "2024:05:01 10:20:30";
    }
    if (spec.gps) {
        exif["Exif.GPSInfo.GPSLatitudeRef"] = "N";
        exif["Exif.GPSInfo.GPSLatitude"] = Exiv2::URationalValue();
        Exiv2::URationalValue latitude;
        // Degrees, minutes and seconds as fractions: 2743/100 is 27.43 seconds, so this reads 39
        // degrees 54 minutes 27.43 seconds north.
        latitude.read("39/1 54/1 2743/100");
        exif["Exif.GPSInfo.GPSLatitude"] = latitude;
        exif["Exif.GPSInfo.GPSLongitudeRef"] = "E";
        Exiv2::URationalValue longitude;
        longitude.read("116/1 23/1 2900/100");
        exif["Exif.GPSInfo.GPSLongitude"] = longitude;
    }
    if (spec.xmp) {
        image->xmpData()["Xmp.dc.creator"] = "Tolvane Tester";
    }
    if (spec.comment) {
        image->setComment("a private comment");
    }
    image->writeMetadata();
    Exiv2::BasicIo& io = image->io();
    // io.read starts at the current position, so without the rewind the copy could miss the start
    // of the file.
    io.seek(0, Exiv2::BasicIo::beg);
    const Exiv2::DataBuf buffer = io.read(long(io.size()));
    return QByteArray(reinterpret_cast<const char*>(buffer.pData_), qsizetype(buffer.size_));
}

struct FoundMetadata {
    bool exif = false;
    bool gps = false;
    bool xmp = false;
    bool comment = false;
    int orientation = 0;
};

inline FoundMetadata metadataIn(const QByteArray& bytes)
{
    Exiv2::Image::AutoPtr image =
        Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte*>(bytes.constData()), long(bytes.size()));
    image->readMetadata();
    FoundMetadata found;
    for (const Exiv2::Exifdatum& datum : image->exifData()) {
        found.exif = true;
        found.gps = found.gps || datum.groupName() == "GPSInfo";
        if (datum.key() == "Exif.Image.Orientation") {
            found.orientation = int(datum.toLong());
        }
    }
    // The raw packet counts too, so XMP that parsed to no properties is still found.
    found.xmp = !image->xmpData().empty() || !image->xmpPacket().empty();
    found.comment = !image->comment().empty();
    return found;
}

}  // namespace tolvane::test
