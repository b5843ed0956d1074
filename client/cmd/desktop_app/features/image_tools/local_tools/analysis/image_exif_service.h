#pragma once

// The EXIF tags of one image file in file order, each named by its directory and tag name
// ("Image Make", "EXIF ExposureTime", "GPS GPSLatitude", "MakerNote ..."), sorted into the
// viewer's categories, and the GPS position in signed decimal degrees. Reads with exiv2 from
// memory (TIFF, JPEG, PNG, WebP and, where built in, HEIC and AVIF); never changes the file.
//
//   ExifData tags = co_await ImageExifService::instance().read(path);   // FileSystemError when missing

#include "core/image_codec/files/exif_tag.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <optional>

namespace tolvane {

class ImageExifService {
public:
    static const QStringList& categories();  // all camera shooting image gps other

    static ImageExifService& instance();

    // Blocking: parse bytes; an empty list for a file exiv2 does not know or one without tags.
    static ExifData readBytes(const QByteArray& bytes);
    QCoro::Task<ExifData> read(QString path) const;
    static ExifData filter(const ExifData& data, const QString& category);
    static QString categoryForTag(const QString& name);
    static const ExifTag* find(const ExifData& data, const QString& name);
    // None without three ratios, with a zero denominator or a result that is not finite.
    static std::optional<double> parseGpsCoordinate(const ExifTag* coordinate, const ExifTag* reference);
    // "EXIF ExposureTime" → "Exposure Time", "Image Make" → "Make".
    static QString formatTagName(const QString& name, const QString& thumbnailWord);
    // The https address of a map page at a position (shortest round-trip decimals).
    static QString mapAddress(double latitude, double longitude);
};

}  // namespace tolvane
