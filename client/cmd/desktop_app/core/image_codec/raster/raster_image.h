#pragma once

// The one working format of the image tools: 8-bit RGBA pixels, not premultiplied, together with
// the channel count the picture had when decoded (3 without an alpha channel, 4 with one). Palette
// and grey pictures are widened on decoding, so an encoder never writes them channel-short.
//
//   RasterImage picture = decodeRasterFile(path);       // throws RasterDecodeError
//   picture.pixels.pixel(...)                            // QImage::Format_RGBA8888

#include "core/picture/bounded_picture_reader.h"
#include "core/picture/shown_picture.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <stdexcept>

namespace tolvane {

struct RasterImage {
    QImage pixels;  // Format_RGBA8888
    int channels = 4;

    int width() const { return pixels.width(); }
    int height() const { return pixels.height(); }
    bool isNull() const { return pixels.isNull(); }
};

class RasterDecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The image tools' names for the bounds of the app's picture reader (core/picture).
constexpr int kRasterAllocationLimitMb = kPictureAllocationLimitMb;
constexpr qint64 kRasterFileBytesLimit = kPictureFileBytesLimit;

// Decodes bytes by their content (never by a file name), applying the EXIF orientation. Animated
// pictures give their first frame. Throws RasterFrameSizeError (raster_budget.h) for a picture past
// the frame bounds, before it is decoded, and RasterDecodeError when nothing decodes.
RasterImage decodeRaster(const QByteArray& bytes);
// Reads the whole file (at most kRasterFileBytesLimit) and decodes it; a read failure or a larger
// file is a RasterDecodeError too, with its reason.
RasterImage decodeRasterFile(const QString& path);
// As decodeRaster and decodeRasterFile, the picture as its decoder gives it: a palette picture
// keeps its colour table.
QImage decodePicture(const QByteArray& bytes);
QImage decodePictureFile(const QString& path);

// The picture file at `path` read through the app's picture reader (within kRasterFileBytesLimit,
// `allocationLimitMb` and the frame bounds, turned upright); a null image when nothing decodes.
// A preview or thumbnail of a file is read with readShownPicture (core/picture/shown_picture.h).
QImage readBoundedPicture(const QString& path, int allocationLimitMb, PictureFormatBy formatBy);
// The working form of a picture made in code (tests, previews).
RasterImage toRaster(const QImage& image);
// The same, converted in place when the depth allows and nothing else shares the pixels: a
// decoded frame handed over needs no second copy.
RasterImage toRaster(QImage&& image);

}  // namespace tolvane
