#include "features/document_tools/text/pages/markdown/markdown_preview_picture_read.h"

#include "core/picture/bounded_picture_reader.h"

#include <QFileInfo>
#include <QImageIOHandler>

#include <algorithm>
#include <cmath>

namespace tolvane {

QSize previewPictureSize(QSize upright, int width)
{
    if (upright.isEmpty()) {
        return upright;
    }
    const double area = double(upright.width()) * upright.height();
    const double scale = std::min({1.0, double(std::max(width, 1)) / upright.width(),
                                   std::sqrt(double(kPreviewPictureShownPixels) / area)});
    // Rounded down, so that the pixel bound holds; the small slack keeps an exact fit exact.
    const auto side = [scale](int length) { return std::max(1, int(std::floor(length * scale + 1e-6))); };
    return {side(upright.width()), side(upright.height())};
}

QImage readPreviewPicture(const QString& path, int width)
{
    const QFileInfo file(path);
    if (!file.isFile() || file.size() > kPreviewPictureFileBytes) {
        return {};
    }
    BoundedPictureReader picture(PictureFile{path}, {.allocationLimitMb = kPreviewPictureAllocationLimitMb});
    const QSize declared = picture.declaredSize();
    if (declared.isValid()) {
        const qint64 pixels = qint64(declared.width()) * declared.height();
        if (!frameWithinBounds(declared) || pixels > qint64(kPreviewPictureDecodedMegapixels) * 1000 * 1000) {
            return {};
        }
        // The reader scales what it decodes and turns it upright after: the shown size is worked
        // out upright and given to it as stored. A JPEG then decodes at a fraction of its size.
        const bool turned = picture.reader().transformation() & QImageIOHandler::TransformationRotate90;
        const QSize shown = previewPictureSize(turned ? declared.transposed() : declared, width);
        picture.reader().setScaledSize(turned ? shown.transposed() : shown);
    }
    QImage image = picture.read();
    if (image.isNull()) {
        return {};
    }
    // A picture that did not declare its size comes to the shown size after decoding.
    const QSize shown = previewPictureSize(image.size(), width);
    if (image.size() != shown) {
        image = image.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
}

}  // namespace tolvane
