#include "features/image_tools/services/raster/raster_image.h"

#include "core/file/file_system_error.h"
#include "core/file/utils/bounded_file_read.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace tolvane {

RasterImage toRaster(const QImage& image)
{
    RasterImage raster;
    raster.channels = image.hasAlphaChannel() ? 4 : 3;
    raster.pixels = image.convertToFormat(QImage::Format_RGBA8888);
    return raster;
}

RasterImage decodeRaster(const QByteArray& bytes)
{
    UserImageReader opened(bytes);
    QImageReader& reader = opened.reader();
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        throw RasterDecodeError(reader.errorString().toStdString());
    }
    RasterImage raster;
    raster.channels = image.hasAlphaChannel() ? 4 : 3;
    // In place where the depth allows (RGB32 and ARGB32, what most decoders give): no second copy.
    image.convertTo(QImage::Format_RGBA8888);
    raster.pixels = std::move(image);
    return raster;
}

RasterImage decodeRasterFile(const QString& path)
{
    QByteArray bytes;
    try {
        bytes = readFileBounded(path, kRasterFileBytesLimit);
    } catch (const FileSystemError& error) {
        throw RasterDecodeError(error.message().toStdString());
    }
    return decodeRaster(bytes);
}

void setBoundedPictureFile(QImageReader& reader, const QString& path)
{
    if (QFileInfo(path).size() <= kRasterFileBytesLimit) {
        reader.setFileName(path);
    }
}

void openBoundedPicture(QImageReader& reader, const QString& path, int allocationLimitMb, PictureFormatBy formatBy)
{
    setBoundedPictureFile(reader, path);
    if (formatBy == PictureFormatBy::content) {
        reader.setDecideFormatFromContent(true);
    }
    reader.setAutoTransform(true);
    reader.setAllocationLimit(allocationLimitMb);
}

QImage readBoundedPicture(const QString& path, int allocationLimitMb, PictureFormatBy formatBy)
{
    QImageReader reader;
    openBoundedPicture(reader, path, allocationLimitMb, formatBy);
    return reader.read();
}

QImage readPictureWithin(const QString& path, int side, Qt::AspectRatioMode mode, int allocationLimitMb)
{
    QImageReader reader;
    openBoundedPicture(reader, path, allocationLimitMb, PictureFormatBy::content);
    const QSize size = reader.size();
    const auto fits = [side](QSize s) { return s.width() <= side && s.height() <= side; };
    // The JPEG decoder scales while decoding, which saves its memory; the others decode the whole
    // picture and then scale it in its own format, which turns palette and 1-bit pictures grey:
    // those are scaled here, in 32-bit colour.
    if (size.isValid() && !fits(size) && reader.format() == "jpeg") {
        reader.setScaledSize(size.scaled(side, side, mode));
    }
    QImage image = reader.read();
    if (image.isNull()) {
        return image;
    }
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    if (!fits(image.size())) {
        image = image.scaled(side, side, mode, Qt::SmoothTransformation);
    }
    return image;
}

}  // namespace tolvane
