/*
 * Turns a fractional crop rectangle into whole pixels and cuts it out of every frame of an image
 * file. The worker step checks that the input exists, decodes while cutting, encodes the frames
 * and writes the output. The pixel rectangle is worked out inside the decode, once the picture's
 * size is known, and is kept for the size reported to the caller. A missing input or a refused
 * decode becomes a result with an error text, while other exceptions travel in the outcome to the
 * step runner.
 */
#include "features/image_tools/local_tools/transform/image_crop_service.h"

#include "core/image_codec/files/animated_image.h"
#include "core/image_codec/files/local_image_io.h"
#include "features/image_tools/local_tools/local_tool_step.h"
#include "core/image_codec/encoding/image_output_encoder.h"
#include "core/image_codec/raster/raster_refusal_text.h"

#include "core/i18n/tr.h"
#include "core/log/tagged_logger.h"

#include <algorithm>
#include <cmath>

namespace tolvane {

namespace {

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("ImageCrop"));
    return log;
}

using Outcome = LocalToolOutcome<ImageCropResult>;

ImageCropResult failed(const QString& message)
{
    ImageCropResult result;
    result.error = message;
    return result;
}

int roundAway(double value)
{
    return int(std::round(value));
}

}  // namespace

ImageCropService& ImageCropService::instance()
{
    static ImageCropService service;
    return service;
}

// Width and height must be at least 1, or the clamps get an upper bound below their lower one. For
// 1000 × 500, {0.1, 0.1, 0.8, 0.8} gives left 100, top 50 and a cut of 800 × 400.
QRect ImageCropService::pixelRect(const NormalizedCropRect& raw, int width, int height)
{
    // NaN would pass through std::clamp and has no defined conversion to int, so it becomes 0
    // first, as do infinities.
    const auto finite = [](double v) { return std::isfinite(v) ? v : 0.0; };
    const double x = std::clamp(finite(raw.x), 0.0, 1.0);
    const double y = std::clamp(finite(raw.y), 0.0, 1.0);
    const double w = std::clamp(finite(raw.width), 0.0, 1.0 - x);
    const double h = std::clamp(finite(raw.height), 0.0, 1.0 - y);
    // Stopping at the last pixel leaves room for the one-pixel minimum: x = 1 on a width of 1000
    // gives left 999 and a cut 1 wide.
    const int left = std::clamp(roundAway(x * width), 0, width - 1);
    const int top = std::clamp(roundAway(y * height), 0, height - 1);
    const int cutWidth = std::clamp(roundAway(w * width), 1, width - left);
    const int cutHeight = std::clamp(roundAway(h * height), 1, height - top);
    return {left, top, cutWidth, cutHeight};
}

QCoro::Task<ImageCropResult> ImageCropService::crop(QString inputPath, std::optional<QString> outputPath, int quality,
                                                    NormalizedCropRect rect) const
{
    // Captures by value, so the step works on its own copies of the paths and the rectangle.
    QCoro::Task<ImageCropResult> running = runLocalToolStep([=]() -> Outcome {
        if (!localImageFileExists(inputPath)) {
            return {failed(tr(QStringLiteral("image_tools.result.input_missing"),
                              QStringLiteral("输入文件不存在: {path}"), {{QStringLiteral("path"), inputPath}})),
                    {}};
        }
        try {
            // Every frame of an animation is cut at the same place, so it stays an animation.
            AnimatedImage decoded;
            QRect cut;
            try {
                // The callback stores the rectangle as well as returning it, because the result
                // needs the cut's size after decoding.
                decoded = decodeAnimatedPart(readLocalImageFile(inputPath), [&](QSize size) {
                    return cut = pixelRect(rect, size.width(), size.height());
                });
            } catch (const RasterDecodeError& error) {
                const QString cannotParse = tr(QStringLiteral("image_tools.result.cannot_parse"), QStringLiteral("无法解析图片"));
                return {failed(rasterRefusalText(error).value_or(cannotParse)), {}};
            }
            const EncodedImageOutput encoded =
                ImageOutputEncoder::encode(decoded.frames, decoded.loopCount, inputPath, outputPath, quality);
            ImageCropResult result;
            result.success = true;
            result.outputPath = encoded.write(QStringLiteral("_cropped"), inputPath, outputPath);
            result.width = cut.width();
            result.height = cut.height();
            return {result, {}};
        } catch (...) {
            // Handed over as data, so nothing is thrown out of the step itself.
            return {{}, std::current_exception()};
        }
    }, logger(), QStringLiteral("裁剪图片失败: "));
    co_return co_await std::move(running);
}

}  // namespace tolvane
