/*
 * Re-encodes one image file on a worker, shrinking it first when limits are set, and writes the
 * result only if it is worth keeping. The work is one straight pass: read, decode, choose the size
 * and output format, encode, compare with the input's size, then write. Expected refusals come
 * back as an unsuccessful result with a text, while other failures travel as an exception pointer
 * that the shared step runner logs and words. Nothing is written until encoding and the size check
 * are done, so a refusal leaves no output behind.
 */
#include "features/image_tools/local_tools/optimization/image_compress_service.h"

#include "core/image_codec/files/animated_image.h"
#include "core/image_codec/files/kept_metadata.h"
#include "core/image_codec/files/local_image_io.h"
#include "features/image_tools/local_tools/local_tool_step.h"
#include "features/image_tools/services/formats/undecodable_image_text.h"
#include "core/image_codec/encoding/image_output_encoder.h"
#include "core/image_codec/raster/raster_ops.h"

#include "core/file/output/output_name.h"
#include "core/file/output/safe_output_file.h"
#include "core/i18n/tr.h"
#include "core/log/tagged_logger.h"

#include <QColorSpace>

#include <cmath>

namespace tolvane {

namespace {

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("ImageCompress"));
    return log;
}

QString alreadySmallerText()
{
    return tr(QStringLiteral("image_tools.result.already_smaller"), QStringLiteral("原文件已小于此设置能压缩到的大小，未生成新文件"));
}

using Outcome = LocalToolOutcome<ImageCompressResult>;

ImageCompressResult failed(const QString& message)
{
    ImageCompressResult result;
    result.error = message;
    return result;
}

// Hands back the image unchanged when it already has the wanted size, which avoids a needless
// resampling. Otherwise the source's colour space is set on the resized pixels, so they are still
// read as the same colours.
RasterImage shrunk(const RasterImage& image, QSize size)
{
    if (size == image.pixels.size()) {
        return image;
    }
    RasterImage out = resizeBilinear(image, size.width(), size.height());
    out.pixels.setColorSpace(image.pixels.colorSpace());
    return out;
}

Outcome compressNow(const ImageCompressRequest& request)
{
    if (!localImageFileExists(request.inputPath)) {
        return {failed(tr(QStringLiteral("image_tools.result.input_missing"), QStringLiteral("输入文件不存在: {path}"),
                          {{QStringLiteral("path"), request.inputPath}})),
                {}};
    }
    try {
        const QByteArray bytes = readLocalImageFile(request.inputPath);
        AnimatedImage decoded;
        try {
            decoded = decodeAnimated(bytes);
        } catch (const RasterDecodeError& error) {
            // Turned into a refusal here; left to the outer catch it would be logged as an error
            // and get the general failure text instead of one about the image.
            return {failed(undecodableImageText(error, logger())), {}};
        }
        const QString extension = ImageCompressService::outputExtensionFor(request.inputPath);
        const QString inputExtension = ImageOutputEncoder::extensionOf(request.inputPath);
        const RasterImage& first = decoded.frames.first().image;
        const QSize size = ImageCompressService::fittedSize(first.pixels.size(), request.maxWidth, request.maxHeight);
        // Checked before any resizing, so a size that is turned down ends the run before the work
        // on the frames starts.
        ensurePixelBufferFits(size.width(), size.height());
        QByteArray encoded;
        if (extension == QLatin1String(".gif")) {
            // Every frame is brought to the size worked out from the first one, so the frames
            // written to the GIF agree in size.
            for (GifFrame& frame : decoded.frames) {
                frame.image = shrunk(frame.image, size);
            }
            encoded = writeGif(decoded.frames, decoded.loopCount);
        } else {
            // JPEG and PNG output use the first frame only, so an animated input in another format
            // becomes a still image.
            const RasterImage image = shrunk(first, size);
            const bool png = extension == QLatin1String(".png");
            // Read from the decoded frame rather than the shrunk copy, so what is kept doesn't
            // depend on what resizing carries over.
            const KeptMetadata kept = keptMetadataOf(first.pixels, png);
            // For PNG the quality only selects a deflate level; the pixels are not degraded by it.
            const int level = ImageOutputEncoder::pngLevelFor(request.quality);
            encoded = png ? encodeCleanPng(image, level, kept) : encodeCleanJpeg(image, request.quality, kept);
            // A PNG written by a thorough encoder beats a quick deflate: try the tightest level
            // before giving up on making it smaller.
            if (png && level < 9 && encoded.size() > bytes.size()) {
                QByteArray tightest = encodeCleanPng(image, 9, kept);
                if (tightest.size() < encoded.size()) {
                    encoded = std::move(tightest);
                }
            }
        }
        // Compressing never makes a file larger: say so rather than write the larger one. A WebP
        // or BMP has to become a JPEG whatever its size, so only a file kept in its own format is
        // held to its input's size.
        if (extension == inputExtension && encoded.size() > bytes.size()) {
            return {failed(alreadySmallerText()), {}};
        }
        QString path;
        if (request.outputPath) {
            // A caller's path keeps its name, but its extension is replaced when the format
            // changes, so the name matches the bytes written.
            path = extension == inputExtension ? *request.outputPath : withOutputExtension(*request.outputPath, extension);
        } else {
            path = suffixedOutputPath(request.inputPath, request.suffix, {}, extension);
        }
        ImageCompressResult result;
        result.success = true;
        // The path reported is the one the writer returns, which callers should use rather than
        // the one they asked for.
        result.outputPath = SafeOutputFile::writeBytes(path, encoded);
        result.compressedSize = encoded.size();
        return {result, {}};
    } catch (...) {
        return {{}, std::current_exception()};
    }
}

}  // namespace

ImageCompressService& ImageCompressService::instance()
{
    static ImageCompressService service;
    return service;
}

// One scale serves both sides, so the proportions hold. The width limit sets it first, and the
// height limit lowers it if the result is still too tall: 4000x3000 within 1920x1080 starts at
// 0.48, which gives a height of 1440, so the scale becomes 1080 / 3000 = 0.36 and the size
// 1440x1080.
QSize ImageCompressService::fittedSize(QSize source, std::optional<int> maxWidth, std::optional<int> maxHeight)
{
    if (!maxWidth && !maxHeight) {
        return source;
    }
    const int targetWidth = maxWidth && *maxWidth > 0 ? *maxWidth : source.width();
    const int targetHeight = maxHeight && *maxHeight > 0 ? *maxHeight : source.height();
    double scale = targetWidth < source.width() ? double(targetWidth) / source.width() : 1.0;
    if (source.height() * scale > targetHeight) {
        scale = double(targetHeight) / source.height();
    }
    if (scale >= 1.0) {
        return source;
    }
    // Rounding could take a very thin image to zero: 5000x10 at a width of 100 has a height of
    // 0.2, which is held at 1.
    return {std::max(1, int(std::round(source.width() * scale))), std::max(1, int(std::round(source.height() * scale)))};
}

QString ImageCompressService::outputExtensionFor(const QString& inputPath)
{
    const QString extension = ImageOutputEncoder::extensionOf(inputPath);
    if (extension == QLatin1String(".jpg") || extension == QLatin1String(".jpeg") || extension == QLatin1String(".png")
        || extension == QLatin1String(".gif")) {
        return extension;
    }
    return QStringLiteral(".jpg");
}

QCoro::Task<ImageCompressResult> ImageCompressService::compress(ImageCompressRequest request) const
{
    // The request is copied into the step, so the worker has its own and shares nothing with this
    // coroutine.
    QCoro::Task<ImageCompressResult> running =
        runLocalToolStep([request] { return compressNow(request); }, logger(), QStringLiteral("压缩图片失败: "));
    co_return co_await std::move(running);
}

}  // namespace tolvane
