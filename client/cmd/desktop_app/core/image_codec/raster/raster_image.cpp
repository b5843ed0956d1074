#include "core/image_codec/raster/raster_image.h"

#include "core/image_codec/raster/raster_budget.h"

#include "core/file/file_system_error.h"
#include "core/file/utils/bounded_file_read.h"

#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <optional>

namespace tolvane {

RasterImage toRaster(const QImage& image)
{
    RasterImage raster;
    raster.channels = image.hasAlphaChannel() ? 4 : 3;
    raster.pixels = image.convertToFormat(QImage::Format_RGBA8888);
    return raster;
}

QImage decodePicture(const QByteArray& bytes)
{
    BoundedPictureReader picture(bytes);
    QImage image;
    if (!picture.read(&image)) {
        if (const std::optional<QSize> refused = picture.refusedFrame()) {
            throw RasterFrameSizeError(*refused);
        }
        throw RasterDecodeError(picture.errorString().toStdString());
    }
    return image;
}

QImage decodePictureFile(const QString& path)
{
    QByteArray bytes;
    try {
        bytes = readFileBounded(path, kRasterFileBytesLimit);
    } catch (const FileSystemError& error) {
        throw RasterDecodeError(error.message().toStdString());
    }
    return decodePicture(bytes);
}

namespace {

RasterImage rasterOf(QImage image)
{
    RasterImage raster;
    raster.channels = image.hasAlphaChannel() ? 4 : 3;
    // In place where the depth allows (RGB32 and ARGB32, what most decoders give): no second copy.
    image.convertTo(QImage::Format_RGBA8888);
    raster.pixels = std::move(image);
    return raster;
}

}  // namespace

RasterImage decodeRaster(const QByteArray& bytes)
{
    return rasterOf(decodePicture(bytes));
}

RasterImage decodeRasterFile(const QString& path)
{
    return rasterOf(decodePictureFile(path));
}

QImage readBoundedPicture(const QString& path, int allocationLimitMb, PictureFormatBy formatBy)
{
    return readPictureFile(path, {.allocationLimitMb = allocationLimitMb, .formatBy = formatBy});
}

namespace {

// A picture file read through a bounded reader for showing smaller or at a set width. `targetFor`
// gives, from the size of the upright picture, the size to show it at, or none when it already has
// it. The JPEG decoder scales while decoding, which saves its memory; the others decode the whole
// picture and it is scaled after, in 32-bit colour: the decoders scale palette and 1-bit pictures
// in their own format, which turns them grey or black.
template <class TargetFor>
QImage readScaledPicture(const QString& path, int allocationLimitMb, TargetFor targetFor, QSize* uprightSize)
{
    BoundedPictureReader picture(PictureFile{path}, {.allocationLimitMb = allocationLimitMb});
    QImageReader& reader = picture.reader();
    // The decoder scales before it applies the orientation: a quarter turn swaps the sides.
    const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    const auto upright = [turned](QSize size) { return turned ? size.transposed() : size; };
    // For a GIF the screen its frames are composed on, which is what the decoder gives.
    const QSize stored = picture.declaredSize();
    if (uprightSize) {
        *uprightSize = stored.isValid() ? upright(stored) : QSize();
    }
    if (stored.isValid() && reader.format() == "jpeg") {
        if (const std::optional<QSize> target = targetFor(upright(stored))) {
            reader.setScaledSize(upright(*target));
        }
    }
    QImage image = picture.read();
    if (image.isNull()) {
        return image;
    }
    if (uprightSize && !uprightSize->isValid()) {
        *uprightSize = image.size();
    }
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    if (const std::optional<QSize> target = targetFor(image.size())) {
        image = image.scaled(*target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return image;
}

}  // namespace

QImage readPictureWithin(const QString& path, int side, Qt::AspectRatioMode mode, int allocationLimitMb,
                         QSize* uprightSize)
{
    const auto targetFor = [side, mode](QSize size) -> std::optional<QSize> {
        if (size.width() <= side && size.height() <= side) {
            return std::nullopt;
        }
        return size.scaled(side, side, mode);
    };
    return readScaledPicture(path, allocationLimitMb, targetFor, uprightSize);
}

QImage readPictureAtWidth(const QString& path, int width, int allocationLimitMb)
{
    const auto targetFor = [width](QSize size) -> std::optional<QSize> {
        if (size.width() == width || size.width() <= 0) {
            return std::nullopt;
        }
        return QSize(width, std::max(1, int(std::lround(double(width) * size.height() / size.width()))));
    };
    return readScaledPicture(path, allocationLimitMb, targetFor, nullptr);
}

}  // namespace tolvane
