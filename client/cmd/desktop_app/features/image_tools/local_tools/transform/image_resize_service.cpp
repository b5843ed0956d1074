/*
 * Resizes an image file and steers the encoded size into an optional byte window. After the bounds
 * are checked, a worker decodes the file, scales every frame, encodes within the maximum by
 * lowering the quality if needed, and pads up to the minimum. Padding has a least size of its own,
 * so it can break the maximum; one more encode at lower quality then makes room for it. Expected
 * failures return a result with an error text, and other exceptions are carried to the step
 * runner. A separate query decodes a file just to learn its dimensions.
 */
#include "features/image_tools/local_tools/transform/image_resize_service.h"

#include "core/image_codec/files/animated_image.h"
#include "core/image_codec/files/local_image_io.h"
#include "features/image_tools/local_tools/local_tool_step.h"
#include "features/image_tools/local_tools/transform/image_file_size_padding.h"
#include "features/image_tools/services/formats/undecodable_image_text.h"
#include "core/image_codec/raster/raster_budget.h"
#include "core/image_codec/raster/raster_ops.h"

#include "core/i18n/tr.h"
#include "core/utils/app_errors.h"
#include "core/async/run_on_worker.h"
#include "core/log/tagged_logger.h"

#include <algorithm>
#include <cmath>

namespace tolvane {

namespace {

const TaggedLogger& imageResizeLogger()
{
    static const TaggedLogger log(QStringLiteral("ImageResize"));
    return log;
}

QString noQualityFitsText()
{
    return tr(QStringLiteral("image_tools.result.no_quality_fits"), QStringLiteral("固定尺寸和格式即使使用最低质量仍超过最大文件体积"));
}

QString paddingCannotFitText()
{
    return tr(QStringLiteral("image_tools.result.padding_cannot_fit"), QStringLiteral("格式元数据的最小开销无法同时满足当前文件体积上下限"));
}

using ImageResizeOutcome = LocalToolOutcome<ImageResizeResult>;

ImageResizeResult failedResize(const QString& message)
{
    ImageResizeResult result;
    result.error = message;
    return result;
}

// Scales one frame by the request's mode: fit keeps the ratio inside the target, fill keeps it and
// cuts off the surplus, stretch takes the target sides as they are. The frame must have positive
// sides, since fill divides by them.
RasterImage scale(const RasterImage& decoded, const ImageResizeRequest& request)
{
    switch (request.mode) {
    case ResizeMode::fit: {
        const QSize size = ImageResizeService::outputDimensions(ResizeMode::fit, decoded.width(), decoded.height(),
                                                                request.targetWidth, request.targetHeight);
        ensurePixelBufferFits(size.width(), size.height());
        return resizeBilinear(decoded, size.width(), size.height());
    }
    case ResizeMode::fill: {
        // The larger factor makes both sides cover the target. For 1000 × 500 into 300 × 300 it is
        // 0.6, which gives 600 × 300, and the cut then starts at x = 150.
        const double factor = std::max(double(request.targetWidth) / decoded.width(),
                                       double(request.targetHeight) / decoded.height());
        const qint64 w = std::max<qint64>(1, std::llround(decoded.width() * factor));
        const qint64 h = std::max<qint64>(1, std::llround(decoded.height() * factor));
        // The picture before the cut can be far larger than the target: 1000 × 10 into 100 × 100
        // passes through 10000 × 100. So this size is checked, in 64 bits, before it is narrowed
        // to int.
        ensurePixelBufferFits(w, h);
        const RasterImage scaled = resizeBilinear(decoded, int(w), int(h));
        // Copying the pixels does not bring the channel information along, so it is set
        // separately.
        RasterImage cut;
        cut.channels = scaled.channels;
        cut.pixels = scaled.pixels.copy(int((w - request.targetWidth) / 2), int((h - request.targetHeight) / 2),
                                        request.targetWidth, request.targetHeight);
        return cut;
    }
    case ResizeMode::stretch:
        ensurePixelBufferFits(request.targetWidth, request.targetHeight);
        return resizeBilinear(decoded, request.targetWidth, request.targetHeight);
    }
    // Reached only by a mode value outside the enum; the frame then stays as it is.
    return decoded;
}

// Runs the whole job on the worker, in a fixed order: scale, encode, pad, write. Nothing is
// written until the final bytes have passed the size checks.
ImageResizeOutcome resizeNow(const ImageResizeRequest& request)
{
    if (!localImageFileExists(request.inputPath)) {
        return {failedResize(tr(QStringLiteral("image_tools.result.input_missing"), QStringLiteral("输入文件不存在: {path}"),
                          {{QStringLiteral("path"), request.inputPath}})),
                {}};
    }
    try {
        AnimatedImage decoded;
        // This inner try gives decoding errors their own text; whatever else is thrown goes to the
        // outer catch.
        try {
            decoded = decodeAnimated(readLocalImageFile(request.inputPath));
        } catch (const RasterDecodeError& error) {
            return {failedResize(undecodableImageText(error, imageResizeLogger())), {}};
        }
        // Every frame of an animation is scaled alike, so it stays an animation; all scaled frames
        // together stay within the decoder's budget.
        const RasterImage scaled = scale(decoded.frames.first().image, request);
        if (scaled.isNull()) {
            throw StateError(tr(QStringLiteral("image_tools.result.resized_empty"), QStringLiteral("缩放后的图片为空")));
        }
        // The first frame is scaled on its own to learn the output size, so the budget for all
        // frames is checked before the others are scaled.
        checkRasterBudget(scaled.pixels.size(), decoded.frames.size(), decoded.frames.size());
        decoded.frames.first().image = scaled;
        // Starts at 1 because frame 0 has already been replaced; scaling it again would be wasted
        // work.
        for (qsizetype i = 1; i < decoded.frames.size(); ++i) {
            decoded.frames[i].image = scale(decoded.frames[i].image, request);
        }
        // The quality search counts down to 1, so it needs a starting value of at least 1.
        const int quality = std::clamp(request.quality, 1, 100);
        const std::optional<EncodedWithQuality> outcome = ImageResizeService::encodeWithinMaximum(
            decoded, request.inputPath, request.maximumBytes, quality, request.outputPath);
        if (!outcome) {
            return {failedResize(noQualityFitsText()), {}};
        }
        EncodedImageOutput output = outcome->output;
        QByteArray bytes = ImageResizeService::applyMinimumSize(output, request.minimumBytes);
        if (request.maximumBytes && bytes.size() > *request.maximumBytes) {
            // Only padding can overshoot: encode again with room for the smallest padding unit.
            const qint64 budget = request.minimumBytes.value_or(0) - ImageFileSizePadding::minimumAddedBytes(output.extension);
            // Take a PNG with a minimum of 1000 and a maximum of 1010 that encodes to 990: the
            // smallest chunk makes it 1027. The budget is then 1000 - 37 = 963, and a result
            // within it can be padded to exactly 1000. A minimum too small to hold any padding, or
            // a quality already at 1, leaves nothing to try.
            if (budget < 1 || outcome->quality <= 1) {
                return {failedResize(paddingCannotFitText()), {}};
            }
            // Starts one step below the quality that was too big to pad; the budget takes the
            // place of the requested maximum.
            const std::optional<EncodedWithQuality> retry = ImageResizeService::encodeWithinMaximum(
                decoded, request.inputPath, budget, outcome->quality - 1, request.outputPath);
            if (!retry) {
                return {failedResize(paddingCannotFitText()), {}};
            }
            output = retry->output;
            bytes = ImageResizeService::applyMinimumSize(output, request.minimumBytes);
            // Still needed after the retry, because GIF padding can land one byte above the
            // minimum, which is too much when both bounds are equal.
            if (bytes.size() > *request.maximumBytes) {
                return {failedResize(paddingCannotFitText()), {}};
            }
        }
        // The encoder's output still holds the unpadded bytes; without this the file would miss
        // its minimum.
        output.bytes = bytes;
        ImageResizeResult result;
        result.success = true;
        result.outputPath = output.write(request.suffix, request.inputPath, request.outputPath);
        // The reported sides are those of the first frame, and the file size includes the padding.
        result.width = scaled.width();
        result.height = scaled.height();
        result.fileSize = bytes.size();
        return {result, {}};
    } catch (...) {
        return {{}, std::current_exception()};
    }
}

}  // namespace

ImageResizeService& ImageResizeService::instance()
{
    static ImageResizeService service;
    return service;
}

// Only fit calculates anything. 4000 × 1000 into 800 × 800 has the factors 0.2 and 0.8; the
// smaller one gives 800 × 200. For the other modes, or a source without a size, the target is
// returned unchanged.
QSize ImageResizeService::outputDimensions(ResizeMode mode, int sourceWidth, int sourceHeight, int targetWidth,
                                           int targetHeight)
{
    if (mode != ResizeMode::fit || sourceWidth <= 0 || sourceHeight <= 0) {
        return {targetWidth, targetHeight};
    }
    const double factor = std::min(double(targetWidth) / sourceWidth, double(targetHeight) / sourceHeight);
    // Very long pictures would round a side to 0: 10000 × 1 into 100 × 100 gives a height of 0.01,
    // which is held at 1. The upper bound keeps rounding inside the target.
    const int width = int(std::clamp<double>(std::round(sourceWidth * factor), 1, std::max(1, targetWidth)));
    const int height = int(std::clamp<double>(std::round(sourceHeight * factor), 1, std::max(1, targetHeight)));
    return {width, height};
}

// Decodes the picture on a worker to get its size, so it costs as much as opening the image. A
// missing file, a failed decode and any exception in that work all give an empty value, without
// telling them apart.
QCoro::Task<std::optional<QSize>> ImageResizeService::getImageDimensions(QString path) const
{
    QCoro::Task<std::optional<QSize>> reading = runOnWorker([path]() -> std::optional<QSize> {
        try {
            if (!localImageFileExists(path)) {
                return std::nullopt;
            }
            RasterImage decoded;
            if (!tryDecodeRaster(readLocalImageFile(path), decoded)) {
                return std::nullopt;
            }
            return decoded.pixels.size();
        } catch (...) {
            return std::nullopt;
        }
    });
    co_return co_await std::move(reading);
}

std::optional<EncodedWithQuality> ImageResizeService::encodeWithinMaximum(const RasterImage& image,
                                                                          const QString& inputPath,
                                                                          std::optional<qint64> maximum, int quality,
                                                                          const std::optional<QString>& outputPath)
{
    // A still picture goes through as an animation of one frame, so both overloads share one
    // search.
    AnimatedImage still;
    still.frames.append(GifFrame{image, kDefaultGifFrameDelayCs});
    return encodeWithinMaximum(still, inputPath, maximum, quality, outputPath);
}

// Returns the encoded bytes with the quality that made them, or nothing if the maximum cannot be
// met. The requested quality is tried first and kept if it fits or if there is no maximum. After
// that JPEG searches lower qualities, PNG gets one more attempt, and other formats give up.
std::optional<EncodedWithQuality> ImageResizeService::encodeWithinMaximum(const AnimatedImage& image,
                                                                          const QString& inputPath,
                                                                          std::optional<qint64> maximum, int quality,
                                                                          const std::optional<QString>& outputPath)
{
    EncodedImageOutput output = ImageOutputEncoder::encode(image.frames, image.loopCount, inputPath, outputPath, quality);
    if (!maximum || output.bytes.size() <= *maximum) {
        return EncodedWithQuality{std::move(output), quality};
    }
    if (output.extension == QLatin1String(".jpg") || output.extension == QLatin1String(".jpeg")) {
        // A JPEG holds the first frame. Every attempt encodes the same rows: made once, not once
        // per quality tried (the copy of a large picture cost as much as its encoding).
        const QImage rows = ImageOutputEncoder::jpegRows(image.frames.first().image);
        // Binary search for the highest quality that fits, relying on size growing with quality.
        // From 90 it tries 45, then 68 if that fits or 22 if not. The latest fit is the best so
        // far, since the search moves upward after each one; if even quality 1 is too big, the
        // value stays empty.
        int lo = 1;
        int hi = quality;
        std::optional<EncodedWithQuality> best;
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            EncodedImageOutput attempt{ImageOutputEncoder::encodeJpegRows(rows, mid), output.extension};
            if (attempt.bytes.size() > *maximum) {
                hi = mid - 1;
            } else {
                best = EncodedWithQuality{std::move(attempt), mid};
                lo = mid + 1;
            }
        }
        return best;
    }
    if (output.extension == QLatin1String(".png")) {
        // Quality 1 is the single fallback for PNG, with no steps between. Returning 1 as the
        // quality also tells resizeNow that no lower retry is left.
        EncodedImageOutput strongest = ImageOutputEncoder::encode(image.frames, image.loopCount, inputPath, outputPath, 1);
        if (strongest.bytes.size() <= *maximum) {
            return EncodedWithQuality{std::move(strongest), 1};
        }
    }
    return std::nullopt;
}

// Returns the bytes to write and leaves the output itself alone, so the caller must store them
// back. The result can exceed the minimum, and an extension that padding does not support throws.
QByteArray ImageResizeService::applyMinimumSize(const EncodedImageOutput& output, std::optional<qint64> minimum)
{
    if (!minimum || output.bytes.size() >= *minimum) {
        return output.bytes;
    }
    return ImageFileSizePadding::pad(output.bytes, output.extension, *minimum);
}

// Rejects impossible bounds before any file is touched; an absent bound means no limit on that
// side. The request is copied into the worker's lambda, so the job does not depend on this
// coroutine's parameter.
QCoro::Task<ImageResizeResult> ImageResizeService::resize(ImageResizeRequest request) const
{
    if (request.minimumBytes && *request.minimumBytes <= 0) {
        co_return failedResize(tr(QStringLiteral("image_tools.result.minimum_file_size_positive"),
                            QStringLiteral("最小文件体积必须大于 0")));
    }
    if (request.maximumBytes && *request.maximumBytes <= 0) {
        co_return failedResize(tr(QStringLiteral("image_tools.result.maximum_file_size_positive"),
                            QStringLiteral("最大文件体积必须大于 0")));
    }
    if (request.minimumBytes && request.maximumBytes && *request.minimumBytes > *request.maximumBytes) {
        co_return failedResize(tr(QStringLiteral("image_tools.result.minimum_file_size_above_maximum"),
                            QStringLiteral("最小文件体积不能大于最大文件体积")));
    }
    QCoro::Task<ImageResizeResult> running =
        runLocalToolStep([request] { return resizeNow(request); }, imageResizeLogger(), QStringLiteral("调整图片大小失败: "));
    const ImageResizeResult result = co_await std::move(running);
    if (result.success) {
        imageResizeLogger().i(QStringLiteral("图片已调整: ") + result.outputPath.value_or(QString()));
    }
    co_return result;
}

}  // namespace tolvane
