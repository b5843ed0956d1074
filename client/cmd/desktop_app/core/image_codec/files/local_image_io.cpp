/*
 * Gives the local image tools a bounded file read, a size check to run before pixels are
 * allocated, and a decode that answers with true or false.
 */
#include "core/image_codec/files/local_image_io.h"

#include "core/file/file_system_error.h"
#include "core/file/utils/bounded_file_read.h"
#include "core/i18n/tr.h"
#include "core/utils/app_errors.h"

#include <QFile>
#include <QFileInfo>

namespace tolvane {

QByteArray readLocalImageFile(const QString& path)
{
    return readFileBounded(path, kRasterFileBytesLimit);
}

bool localImageFileExists(const QString& path)
{
    return QFileInfo(path).isFile();
}

void ensurePixelBufferFits(qint64 width, qint64 height)
{
    constexpr qint64 limit = qint64(kRasterAllocationLimitMb) * 1024 * 1024;
    // Dividing the limit avoids a product of width, height and 4 that could overflow, and the
    // tests before it rule out a division by zero.
    if (width < 1 || height < 1 || width > limit / 4 / height) {
        throw StateError(tr(QStringLiteral("image_tools.result.too_large_to_allocate"),
                            QStringLiteral("图片尺寸超出可分配的内存: {width} x {height}"),
                            {{QStringLiteral("width"), width}, {QStringLiteral("height"), height}}));
    }
}

bool tryDecodeRaster(const QByteArray& bytes, RasterImage& out)
{
    try {
        out = decodeRaster(bytes);
        return !out.isNull();
    } catch (const RasterDecodeError&) {
        // Errors derived from RasterDecodeError, such as an oversized frame, end here too; other
        // exceptions pass through.
        return false;
    }
}

}  // namespace tolvane
