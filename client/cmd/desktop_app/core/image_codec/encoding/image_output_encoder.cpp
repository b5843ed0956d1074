#include "core/image_codec/encoding/image_output_encoder.h"

#include "core/image_codec/encoding/apng_writer.h"
#include "core/image_codec/encoding/bmp_writer.h"
#include "core/image_codec/encoding/png_writer.h"

#include "core/file/output/lite_output_file_target.h"

#include <QBuffer>
#include <QImageWriter>

#include <algorithm>
#include <cmath>

namespace tolvane {

namespace {

QByteArray encodeJpeg(const RasterImage& image, int quality)
{
    const QImage rgb = image.pixels.convertToFormat(QImage::Format_RGB888);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    if (!writer.write(rgb)) {
        throw ImageEncodeError("JPEG: " + writer.errorString().toStdString());
    }
    return bytes;
}

}  // namespace

int ImageOutputEncoder::clampQuality(int quality)
{
    return std::clamp(quality, 1, 100);
}

int ImageOutputEncoder::pngLevelFor(int quality)
{
    const double level = (100.0 - clampQuality(quality)) / 100.0 * 9.0;
    return std::clamp(int(std::round(level)), 0, 9);
}

QString ImageOutputEncoder::extensionOf(const QString& path)
{
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0) {
        return {};
    }
    return name.mid(dot).toLower();
}

EncodedImageOutput ImageOutputEncoder::encode(const RasterImage& image, const QString& sourcePath,
                                              const std::optional<QString>& outputPath, int quality)
{
    if (image.isNull()) {
        throw ImageEncodeError("empty picture");
    }
    const QString extension = extensionOf(outputPath.value_or(sourcePath));
    EncodedImageOutput out;
    if (extension == QLatin1String(".jpg") || extension == QLatin1String(".jpeg")) {
        out.bytes = encodeJpeg(image, clampQuality(quality));
        out.extension = extension;
    } else if (extension == QLatin1String(".png")) {
        out.bytes = writePng(image, pngLevelFor(quality));
        out.extension = QStringLiteral(".png");
    } else if (extension == QLatin1String(".gif")) {
        out.bytes = writeGif({GifFrame{image, kDefaultGifFrameDelayCs}}, 0);
        out.extension = QStringLiteral(".gif");
    } else if (extension == QLatin1String(".bmp")) {
        out.bytes = writeBmp(image);
        out.extension = QStringLiteral(".bmp");
    } else if (extension == QLatin1String(".webp")) {
        out.bytes = writePng(image, kWebpStandInPngLevel);
        out.extension = QStringLiteral(".png");
    } else {
        out.bytes = encodeJpeg(image, clampQuality(quality));
        out.extension = QStringLiteral(".jpg");
    }
    return out;
}

EncodedImageOutput ImageOutputEncoder::encode(const QList<GifFrame>& frames, GifLoopCount loopCount, const QString& sourcePath,
                                              const std::optional<QString>& outputPath, int quality)
{
    if (frames.isEmpty()) {
        throw ImageEncodeError("no frames");
    }
    const QString extension = extensionOf(outputPath.value_or(sourcePath));
    if (frames.size() == 1 || !(extension == QLatin1String(".gif") || extension == QLatin1String(".png")
                                || extension == QLatin1String(".webp"))) {
        return encode(frames.first().image, sourcePath, outputPath, quality);
    }
    for (const GifFrame& frame : frames) {
        if (frame.image.isNull()) {
            throw ImageEncodeError("empty frame");
        }
    }
    EncodedImageOutput out;
    if (extension == QLatin1String(".gif")) {
        out.bytes = writeGif(frames, loopCount);
        out.extension = QStringLiteral(".gif");
        return out;
    }
    QList<ApngFrame> moving;
    moving.reserve(frames.size());
    for (const GifFrame& frame : frames) {
        moving.append({frame.image, frame.delayCs * 10});
    }
    out.bytes = writeApng(moving, apngPlaysFor(loopCount), extension == QLatin1String(".png") ? pngLevelFor(quality) : kWebpStandInPngLevel);
    out.extension = QStringLiteral(".png");
    return out;
}

QString EncodedImageOutput::resolvePath(const QString& suffix, const QString& sourcePath,
                                        const std::optional<QString>& outputPath) const
{
    if (outputPath) {
        const QString own = ImageOutputEncoder::extensionOf(*outputPath);
        if (own == extension) {
            return *outputPath;
        }
        return outputPath->left(outputPath->size() - own.size()) + extension;
    }
    // The suffix comes from a form: it must not lead the output out of the input's folder.
    refuseEscapingNamePart(suffix);
    const qsizetype slash = sourcePath.lastIndexOf(QLatin1Char('/'));
    const QString folder = sourcePath.left(slash + 1);
    const QString name = sourcePath.mid(slash + 1);
    const QString own = ImageOutputEncoder::extensionOf(name);
    const QString stem = name.left(name.size() - own.size());
    return folder + stem + suffix + extension;
}

}  // namespace tolvane
