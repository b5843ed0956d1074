/*
 * Turns a picture or a run of frames into the bytes of one image format and writes them to disk.
 * The format follows from file extensions alone: one is picked from the source and output paths, a
 * branch of `encode` runs the matching writer, and the result carries the bytes with the extension
 * they were really written as. `resolvePath` later names the file from that extension, so name and
 * content agree. `writtenExtension` foretells the same mapping without encoding, so its cases and
 * the branches of `encode` must change together.
 */
#include "core/image_codec/encoding/image_output_encoder.h"

#include "core/image_codec/encoding/apng_writer.h"
#include "core/image_codec/encoding/bmp_writer.h"
#include "core/image_codec/encoding/png_writer.h"

#include "core/file/output/output_name.h"
#include "core/file/output/safe_output_file.h"

#include <QBuffer>
#include <QImageWriter>

#include <algorithm>
#include <cmath>

namespace tolvane {

namespace {

QByteArray encodeJpeg(const RasterImage& image, int quality)
{
    return ImageOutputEncoder::encodeJpegRows(ImageOutputEncoder::jpegRows(image), quality);
}

bool isJpeg(const QString& extension)
{
    return extension == QLatin1String(".jpg") || extension == QLatin1String(".jpeg");
}

// The extension whose format is written. An output named after its source with writtenPath
// carries the extension the source is written as, not the source's own (a WebP source's output is
// wanted as .png): the source's format decides then, so that output is written as it always was
// (at the WebP stand-in's level). Any other output extension chooses the format itself.
QString decidingExtension(const QString& sourcePath, const std::optional<QString>& outputPath)
{
    if (!outputPath) {
        return ImageOutputEncoder::extensionOf(sourcePath);
    }
    // Source a.webp with output b.png: both are written as .png, so .webp decides and the fixed
    // level applies. Source a.jpg with output b.png: .jpg differs from .png, so the output
    // decides.
    const bool namedAfterSource =
        ImageOutputEncoder::writtenExtension(*outputPath) == ImageOutputEncoder::writtenExtension(sourcePath);
    return ImageOutputEncoder::extensionOf(namedAfterSource ? sourcePath : *outputPath);
}

}  // namespace

int ImageOutputEncoder::clampQuality(int quality)
{
    return std::clamp(quality, 1, 100);
}

QImage ImageOutputEncoder::jpegRows(const RasterImage& image)
{
    // RGB888 has no alpha channel, so transparency is lost here. The conversion is apart from the
    // encoding, so the same rows can be encoded at several qualities.
    return image.pixels.convertToFormat(QImage::Format_RGB888);
}

QByteArray ImageOutputEncoder::encodeJpegRows(const QImage& rows, int quality)
{
    QByteArray bytes;
    // The buffer writes straight into `bytes`, which is declared first and so outlives both it and
    // the writer.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(clampQuality(quality));
    if (!writer.write(rows)) {
        throw ImageEncodeError("JPEG: " + writer.errorString().toStdString());
    }
    return bytes;
}

int ImageOutputEncoder::pngLevelFor(int quality)
{
    // Quality runs against compression: 100 gives level 0, 80 gives 1.8 and so level 2, and 1
    // gives 8.91 and so level 9.
    const double level = (100.0 - clampQuality(quality)) / 100.0 * 9.0;
    return std::clamp(int(std::round(level)), 0, 9);
}

QString ImageOutputEncoder::extensionOf(const QString& path)
{
    return OutputName::of(path).extension.toLower();
}

QString ImageOutputEncoder::writtenExtension(const QString& path)
{
    const QString extension = extensionOf(path);
    if (isJpeg(extension) || extension == QLatin1String(".png") || extension == QLatin1String(".gif")
        || extension == QLatin1String(".bmp")) {
        return extension;
    }
    // Any other extension, an empty one included, falls to .jpg, as in the last branch of
    // `encode`.
    return extension == QLatin1String(".webp") ? QStringLiteral(".png") : QStringLiteral(".jpg");
}

QString ImageOutputEncoder::writtenPath(const QString& wanted)
{
    const QString written = writtenExtension(wanted);
    // The comparison is in lower case, so a name such as A.PNG comes back as it was spelled.
    return extensionOf(wanted) == written ? wanted : withOutputExtension(wanted, written);
}

EncodedImageOutput ImageOutputEncoder::encode(const RasterImage& image, const QString& sourcePath,
                                              const std::optional<QString>& outputPath, int quality)
{
    if (image.isNull()) {
        throw ImageEncodeError("empty picture");
    }
    const QString extension = decidingExtension(sourcePath, outputPath);
    EncodedImageOutput out;
    if (isJpeg(extension)) {
        out.bytes = encodeJpeg(image, clampQuality(quality));
        // Keeps .jpeg apart from .jpg, so an output named with either is not renamed.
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
    const QString extension = decidingExtension(sourcePath, outputPath);
    // A single frame, or a format written here only as a still, goes to the other overload: the
    // first frame alone is kept, and its delay and the loop count are dropped. A lone GIF frame
    // therefore gets the default delay.
    if (frames.size() == 1 || !(extension == QLatin1String(".gif") || extension == QLatin1String(".png")
                                || extension == QLatin1String(".webp"))) {
        return encode(frames.first().image, sourcePath, outputPath, quality);
    }
    // Every frame is checked before any is encoded, so an empty one late in the list fails early.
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
        // Hundredths of a second become thousandths: a delay of 8 is passed as 80.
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
        // An output path whose extension disagrees with the bytes has it replaced: b.webp holding
        // PNG data becomes b.png.
        return ImageOutputEncoder::extensionOf(*outputPath) == extension ? *outputPath
                                                                          : withOutputExtension(*outputPath, extension);
    }
    // The suffix comes from a form: the builder refuses one that would lead the output out of the
    // input's folder.
    return suffixedOutputPath(sourcePath, suffix, {}, extension);
}

QString EncodedImageOutput::write(const QString& suffix, const QString& sourcePath,
                                  const std::optional<QString>& claimed) const
{
    const QString path = resolvePath(suffix, sourcePath, claimed);
    // The path returned is the one SafeOutputFile reports, which callers should use rather than
    // resolving it again.
    return claimed ? SafeOutputFile::writeClaimedBytes(path, bytes) : SafeOutputFile::writeBytes(path, bytes);
}

}  // namespace tolvane
