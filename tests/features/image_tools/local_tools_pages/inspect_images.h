#pragma once

// Pictures the inspector tests read: bands of eight hues in two brightnesses, and a JPEG with
// camera entries, an orientation, a GPS position (39.907619 N, 116.391389 E) and a
// thumbnail's resolution.

#include "../local_tools/exiv2_fixtures.h"
#include "../local_tools/local_samples.h"

#include <QColor>
#include <QImage>
#include <QString>

namespace tolvane::test {

inline QString writeBands(const QString& path)
{
    QImage bands(80, 80, QImage::Format_RGB32);
    for (int x = 0; x < bands.width(); ++x) {
        for (int y = 0; y < bands.height(); ++y) {
            bands.setPixelColor(x, y, QColor::fromHsv((x / 10) * 45, 220, 60 + (y / 40) * 150));
        }
    }
    bands.save(path);
    return path;
}

inline QString writeTaggedPhoto(const QString& path)
{
    QImage white(16, 16, QImage::Format_RGB888);
    white.fill(Qt::white);
    const QByteArray tagged = withMetadata(encodedAs(white, "jpeg"), {.orientation = 1, .gps = true, .camera = true});
    Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte*>(tagged.constData()), long(tagged.size()));
    image->readMetadata();
    image->exifData()["Exif.Thumbnail.XResolution"] = Exiv2::URational(72, 1);
    image->writeMetadata();
    Exiv2::BasicIo& io = image->io();
    io.seek(0, Exiv2::BasicIo::beg);
    const Exiv2::DataBuf buffer = io.read(long(io.size()));
    writeFile(path, QByteArray(reinterpret_cast<const char*>(buffer.pData_), qsizetype(buffer.size_)));
    return path;
}

}  // namespace tolvane::test
