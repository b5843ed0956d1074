/*
 * Carries a stitch from the request to the written file. stitch checks the format, makes the
 * output path and reduces the request to paths; stitchByPaths sends that to a worker and logs how
 * it ended; stitchByPathsNow does the blocking work. Every picture is decoded before one is
 * resized, because a common width or height depends on all the sizes, and the canvas is laid out
 * from the sizes after resizing. The service has no fields, so calls that overlap share no request
 * data.
 */
#include "features/image_tools/services/stitch/image_stitch_service.h"

#include "core/image_codec/encoding/image_output_encoder.h"
#include "core/image_codec/raster/raster_image.h"
#include "core/image_codec/raster/raster_ops.h"
#include "core/image_codec/raster/raster_refusal_text.h"

#include "core/async/error_text.h"
#include "core/async/run_on_worker.h"
#include "core/file/output/output_name.h"
#include "core/file/output/safe_output_file.h"
#include "core/i18n/tr.h"
#include "core/log/tagged_logger.h"
#include "core/services/public_error_message.h"
#include "core/utils/posix_path.h"

#include <QDateTime>
#include <QFileInfo>

#include <cmath>

namespace tolvane {

namespace {

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("ImageStitch"));
    return log;
}

QString unsupportedFormatText(const QString& format)
{
    return tr(QStringLiteral("image_tools.result.unsupported_output_format"),
              QStringLiteral("不支持的输出格式: {format}"), {{QStringLiteral("format"), format}});
}

ImageStitchResult failure(const QString& message)
{
    return {false, std::nullopt, message};
}

}  // namespace

ImageStitchService& ImageStitchService::instance()
{
    static ImageStitchService service;
    return service;
}

// Clamping comes first because an extended-RGB QColor can hold channels outside 0 to 1, which
// would spill out of 8 bits. A channel of 0.5 gives 127.5 and becomes 128.
QRgb ImageStitchService::backgroundOf(const QColor& color)
{
    const auto channel = [](double v) { return int(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return qRgba(channel(color.redF()), channel(color.greenF()), channel(color.blueF()), channel(color.alphaF()));
}

// For 5000, "_a" and "jpg", normalizeFileName receives the stem stitch_5000 and the wanted name
// stitch_5000_a.jpg. The suffix is the caller's text, so the name has to pass through there before
// it is joined to a folder.
QString ImageStitchService::outputFileName(qint64 msSinceEpoch, const QString& suffix, const QString& format)
{
    const QString stem = QStringLiteral("stitch_") + QString::number(msSinceEpoch);
    return LiteOutputFileTarget::normalizeFileName(format, stem, stem + suffix + QLatin1Char('.') + format);
}

QCoro::Task<ImageStitchResult> ImageStitchService::stitch(ImageStitchRequest request) const
{
    // The lower-case form is what gets compared and what becomes the extension, so "JPG" is
    // accepted and written as .jpg. The refusal quotes the format as the caller typed it.
    const QString format = request.format.toLower();
    if (format != QLatin1String("jpg") && format != QLatin1String("jpeg") && format != QLatin1String("png")) {
        co_return failure(unsupportedFormatText(request.format));
    }
    StitchByPathsRequest byPaths;
    // This runs before stitchByPathsNow and outside its catch-all, so an exception from building
    // the name must be turned into a result here.
    try {
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        byPaths.outputPath = joinPosix(request.outputDir, {outputFileName(now, request.suffix, format)});
    } catch (...) {
        logger().e(QStringLiteral("拼接输出文件名无效: ") + describeError(std::current_exception()));
        co_return failure(publicErrorMessage(std::current_exception()));
    }
    for (const StitchImage& image : request.images) {
        byPaths.paths.append(image.path);
    }
    byPaths.direction = request.direction;
    byPaths.columns = request.columns;
    byPaths.spacing = request.spacing;
    // A colour left unset stays unset in the new request; stitchByPathsNow then paints white.
    if (request.backgroundColor) {
        byPaths.background = backgroundOf(*request.backgroundColor);
    }
    byPaths.widthMode = request.widthMode;
    byPaths.heightMode = request.heightMode;
    byPaths.quality = request.quality;
    QCoro::Task<ImageStitchResult> stitching = stitchByPaths(byPaths);
    co_return co_await std::move(stitching);
}

QCoro::Task<ImageStitchResult> ImageStitchService::stitchByPaths(StitchByPathsRequest request) const
{
    // The worker gets its own copy of the request, so it does not depend on this coroutine's frame
    // while it runs.
    QCoro::Task<ImageStitchResult> working = runOnWorker([request] { return stitchByPathsNow(request); });
    const ImageStitchResult result = co_await std::move(working);
    if (result.success) {
        logger().i(QStringLiteral("拼接完成: ") + result.outputPath.value_or(QString()));
    } else {
        logger().w(QStringLiteral("拼接失败: ") + result.error.value_or(QString()));
    }
    co_return result;
}

ImageStitchResult ImageStitchService::stitchByPathsNow(const StitchByPathsRequest& request)
{
    // Past this check the lists of sizes and the layout have at least one entry.
    if (request.paths.isEmpty()) {
        return failure(tr(QStringLiteral("image_tools.result.no_input_images"), QStringLiteral("没有输入图片")));
    }
    try {
        QList<RasterImage> images;
        for (const QString& path : request.paths) {
            // isFile is false for a folder too, so that is also reported as missing. The first
            // unusable path ends the whole stitch, before anything is written.
            if (!QFileInfo(path).isFile()) {
                return failure(tr(QStringLiteral("image_tools.result.file_missing"),
                                  QStringLiteral("文件不存在: {path}"), {{QStringLiteral("path"), path}}));
            }
            // Only decode errors are handled here, to name the path or the bound that was passed;
            // any other exception goes to the outer catch and its general message.
            try {
                images.append(decodeRasterFile(path));
            } catch (const RasterDecodeError& error) {
                return failure(rasterRefusalText(error).value_or(tr(QStringLiteral("image_tools.result.cannot_parse_path"),
                                  QStringLiteral("无法解析图片: {path}"), {{QStringLiteral("path"), path}})));
            }
        }
        QList<int> widths, heights;
        for (const RasterImage& image : images) {
            widths.append(image.width());
            heights.append(image.height());
        }
        // Each axis is decided on its own. With 100×50 and 200×80, width mode "min" and height
        // mode "none", the second picture becomes 100×80: its width shrinks and its height stays.
        const std::optional<int> targetWidth = stitchTargetOf(request.widthMode, widths);
        const std::optional<int> targetHeight = stitchTargetOf(request.heightMode, heights);
        if (targetWidth || targetHeight) {
            for (RasterImage& image : images) {
                const int w = targetWidth.value_or(image.width());
                const int h = targetHeight.value_or(image.height());
                // A picture that already has the target size is kept as decoded and is not
                // resampled.
                if (w != image.width() || h != image.height()) {
                    image = resizeBilinear(image, w, h);
                }
            }
        }
        // The sizes are read again because the resizing above may have changed them; the layout
        // must match the pixels that are drawn.
        QList<QSize> sizes;
        for (const RasterImage& image : images) {
            sizes.append(image.pixels.size());
        }
        const StitchLayout layout = stitchLayout(sizes, request.direction, request.columns, request.spacing);
        RasterImage canvas;
        canvas.channels = 3;
        canvas.pixels = QImage(layout.canvas, QImage::Format_RGBA8888);
        // QImage reports a failed allocation by being null, not by throwing, so it is turned into
        // an exception for the catch below.
        if (canvas.pixels.isNull()) {
            throw std::bad_alloc();
        }
        // Only red, green and blue are used: the fill is opaque whatever alpha the background has,
        // in keeping with the canvas's three channels.
        const QRgb background = request.background.value_or(qRgb(255, 255, 255));
        canvas.pixels.fill(QColor(qRed(background), qGreen(background), qBlue(background)));
        // stitchLayout appends one position per size in list order, so index i means the same
        // picture in both lists.
        for (int i = 0; i < images.size(); ++i) {
            blendOver(canvas, images[i], layout.positions[i].x(), layout.positions[i].y());
        }
        // The drawn pictures are no longer needed, and releasing them here keeps their pixels from
        // being held while the canvas is encoded.
        images.clear();
        // stitchByPaths can be called with a path that stitch never checked, so the extension is
        // tested here as well. The compared values include the dot.
        const QString extension = ImageOutputEncoder::extensionOf(request.outputPath);
        if (extension != QLatin1String(".png") && extension != QLatin1String(".jpg")
            && extension != QLatin1String(".jpeg")) {
            return failure(unsupportedFormatText(extension));
        }
        // A stitch has no single input picture, so the output path is passed in the input's place
        // too.
        const EncodedImageOutput encoded =
            ImageOutputEncoder::encode(canvas, request.outputPath, request.outputPath, request.quality);
        // The reported path is the one writeBytes returns, which callers should use instead of the
        // path they asked for.
        return {true, SafeOutputFile::writeBytes(request.outputPath, encoded.bytes), std::nullopt};
    } catch (...) {
        logger().e(QStringLiteral("拼接出错: ") + describeError(std::current_exception()));
        return failure(publicErrorMessage(std::current_exception()));
    }
}

}  // namespace tolvane
