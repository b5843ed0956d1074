/*
 * Turns and mirrors one image file and hands back the written path and size, or a text saying why
 * not. The angle is checked before any file is touched; a worker then reads, turns, encodes and
 * writes with its own copy of the request. A GIF written as a GIF is first tried in its own
 * palettes. When that yields nothing, and for other formats, the frames are decoded, pass one by
 * one through the public turning function and are encoded again at the requested quality.
 */
#include "features/image_tools/local_tools/transform/image_rotate_service.h"

#include "core/image_codec/files/animated_image.h"
#include "core/image_codec/files/local_image_io.h"
#include "features/image_tools/local_tools/local_tool_step.h"
#include "features/image_tools/local_tools/transform/gif_quarter_turn.h"
#include "core/image_codec/encoding/gif_reader.h"
#include "core/image_codec/encoding/image_output_encoder.h"
#include "core/image_codec/raster/raster_refusal_text.h"

#include "core/i18n/tr.h"
#include "core/log/tagged_logger.h"

#include <QTransform>

namespace tolvane {

namespace {

const TaggedLogger& imageRotateLogger()
{
    static const TaggedLogger log(QStringLiteral("ImageRotate"));
    return log;
}

using ImageRotateOutcome = LocalToolOutcome<ImageRotateResult>;

ImageRotateResult failedRotation(const QString& message)
{
    ImageRotateResult result;
    result.error = message;
    return result;
}

// Foreseen failures come back as a result with a text and an empty exception. Whatever else is
// thrown inside the outer try travels as the outcome's second member, so it leaves the worker as a
// value.
ImageRotateOutcome transformNow(const ImageRotateRequest& request)
{
    if (!localImageFileExists(request.inputPath)) {
        return {failedRotation(tr(QStringLiteral("image_tools.result.input_missing"), QStringLiteral("输入文件不存在: {path}"),
                          {{QStringLiteral("path"), request.inputPath}})),
                {}};
    }
    try {
        const QByteArray bytes = readLocalImageFile(request.inputPath);
        // The output's extension decides when an output path is given: "a.gif" written to "b.png"
        // gives ".png" and skips the palette route.
        const QString extension = ImageOutputEncoder::extensionOf(request.outputPath.value_or(request.inputPath));
        if (extension == QLatin1String(".gif")) {
            // A GIF that stays a GIF turns in its own palettes: exact, and no frame is quantised again.
            const std::optional<IndexedGif> indexed = readIndexedGif(bytes);
            // Either step may come back empty; that is no failure, the general route below then
            // takes over.
            const std::optional<IndexedGif> turned =
                indexed ? quarterTurned(*indexed, request.rotation, request.flipHorizontal, request.flipVertical)
                        : std::nullopt;
            if (turned) {
                const EncodedImageOutput encoded{writeIndexedGif(*turned), QStringLiteral(".gif")};
                ImageRotateResult result;
                result.success = true;
                result.outputPath = encoded.write(QStringLiteral("_rotated"), request.inputPath, request.outputPath);
                result.width = turned->screen.width();
                result.height = turned->screen.height();
                return {result, {}};
            }
        }
        AnimatedImage animated;
        // The inner try catches decode errors alone, to tell the user the specific refusal where
        // one exists. Other exceptions pass on to the outer catch.
        try {
            animated = decodeAnimated(bytes);
        } catch (const RasterDecodeError& error) {
            const QString cannotParse = tr(QStringLiteral("image_tools.result.cannot_parse"), QStringLiteral("无法解析图片"));
            return {failedRotation(rasterRefusalText(error).value_or(cannotParse)), {}};
        }
        for (GifFrame& frame : animated.frames) {
            frame.image = ImageRotateService::transformed(frame.image, request.rotation, request.flipHorizontal,
                                                          request.flipVertical);
        }
        // Bound after the loop, so the reported size is the turned one: 1920x1080 at 90 degrees
        // gives 1080x1920. first() needs at least one frame.
        const RasterImage& first = animated.frames.first().image;
        const EncodedImageOutput encoded = ImageOutputEncoder::encode(animated.frames, animated.loopCount,
                                                                      request.inputPath, request.outputPath, request.quality);
        ImageRotateResult result;
        result.success = true;
        result.outputPath = encoded.write(QStringLiteral("_rotated"), request.inputPath, request.outputPath);
        result.width = first.width();
        result.height = first.height();
        return {result, {}};
    } catch (...) {
        return {{}, std::current_exception()};
    }
}

}  // namespace

ImageRotateService& ImageRotateService::instance()
{
    static ImageRotateService service;
    return service;
}

// Works on a copy, so the caller's image stays as it was. The angle is not checked here: a
// multiple of 360 skips the turn, and an angle such as 45 would make QImage enlarge the picture to
// its bounding box.
RasterImage ImageRotateService::transformed(const RasterImage& image, int rotation, bool flipHorizontal,
                                            bool flipVertical)
{
    RasterImage out = image;
    if (rotation % 360 != 0) {
        // Quarter turns are exact pixel permutations in QImage.
        out.pixels = out.pixels.transformed(QTransform().rotate(rotation));
    }
    // The mirrors act on the turned picture, so the order matters: at 90 degrees the top left
    // corner moves to the top right, and a horizontal flip brings it back to the top left.
    // Flipping first would leave it at the bottom right.
    if (flipHorizontal || flipVertical) {
        out.pixels = out.pixels.mirrored(flipHorizontal, flipVertical);
    }
    return out;
}

QCoro::Task<ImageRotateResult> ImageRotateService::transform(ImageRotateRequest request) const
{
    // Angles are matched exactly, not normalised: -90 and 360 are refused too.
    if (request.rotation != 0 && request.rotation != 90 && request.rotation != 180 && request.rotation != 270) {
        co_return failedRotation(
            tr(QStringLiteral("image_tools.result.rotation_angles"), QStringLiteral("仅支持 0、90、180、270 度旋转")));
    }
    QCoro::Task<ImageRotateResult> running =
        runLocalToolStep([request] { return transformNow(request); }, imageRotateLogger(), QStringLiteral("旋转图片失败: "));
    co_return co_await std::move(running);
}

}  // namespace tolvane
