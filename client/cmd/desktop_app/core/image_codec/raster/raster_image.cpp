/*
 * Turns encoded bytes or files into RGBA rasters that remember whether the source had alpha. The
 * file variants read the bytes and then share the path of the in-memory ones, through
 * decodePicture and rasterOf. On that path read and decode failures surface as RasterDecodeError
 * or a type derived from it.
 */
#include "core/image_codec/raster/raster_image.h"

#include "core/image_codec/raster/raster_budget.h"

#include "core/file/file_system_error.h"
#include "core/file/utils/bounded_file_read.h"

#include <optional>
#include <utility>

namespace tolvane {

RasterImage toRaster(const QImage& image)
{
    RasterImage raster;
    // Taken from the source image, because the converted format always has an alpha channel. With
    // 3 channels the pixels still take four bytes each.
    raster.channels = image.hasAlphaChannel() ? 4 : 3;
    raster.pixels = image.convertToFormat(QImage::Format_RGBA8888);
    return raster;
}

QImage decodePicture(const QByteArray& bytes)
{
    BoundedPictureReader picture(bytes);
    QImage image;
    if (!picture.read(&image)) {
        // A frame refused for its size gets its own error type, so callers can tell it from
        // damaged data.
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

RasterImage toRaster(QImage&& image)
{
    // A named rvalue reference would be copied without the move; the caller's image would then
    // share the pixels, and the conversion would have to allocate a second buffer.
    return rasterOf(std::move(image));
}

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

}  // namespace tolvane
