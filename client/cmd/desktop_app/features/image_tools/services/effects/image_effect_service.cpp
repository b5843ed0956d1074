/*
 * Takes a picture file through decoding, the effect steps, encoding and writing, and turns every
 * ending into a result for the caller. The file work runs in a worker lambda that reports through
 * an Outcome; after the co_await, applyEffects logs that outcome and maps it to an
 * ImageEffectResult. render holds the pixel steps alone and touches no files, so it also serves
 * pictures that are already decoded. The parse functions translate text keys into the enums that
 * render switches on.
 */
#include "features/image_tools/services/effects/image_effect_service.h"

#include "features/image_tools/services/formats/undecodable_image_text.h"

#include "core/image_codec/encoding/image_output_encoder.h"

#include "core/async/error_text.h"
#include "core/async/run_on_worker.h"
#include "core/file/output/safe_output_file.h"
#include "core/i18n/tr.h"
#include "core/log/tagged_logger.h"
#include "core/services/public_error_message.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace tolvane {

namespace {

// Built on the first call; initialising a local static is thread-safe, which matters because the
// worker logs through it too.
const TaggedLogger& imageEffectLogger()
{
    static const TaggedLogger log(QStringLiteral("ImageEffect"));
    return log;
}

// What the worker hands back. `path` is filled for written, `refusal` for badInput and `error` for
// failed. As `kind` starts out as failed, the catch-all handler has to store just the exception.
struct Outcome {
    enum class Kind { written, missingInput, badInput, failed };
    Kind kind = Kind::failed;
    QString path;
    QString refusal;  // badInput: why the picture cannot be used, as the user is told
    std::exception_ptr error;
};

}  // namespace

ImageEffectService& ImageEffectService::instance()
{
    static ImageEffectService service;
    return service;
}

FilterType EffectsActions::parseFilter(const QString& key)
{
    // Keys match exactly, including case: "Sepia" would give none.
    static const QHash<QString, FilterType> filters = {
        {"vintage", FilterType::vintage}, {"sepia", FilterType::sepia},     {"noir", FilterType::noir},
        {"fade", FilterType::fade},       {"chrome", FilterType::chrome},   {"instant", FilterType::instant},
        {"mono", FilterType::mono},       {"tonal", FilterType::tonal}};
    return filters.value(key, FilterType::none);
}

BlurType EffectsActions::parseBlur(const QString& key)
{
    if (key == QLatin1String("motion")) {
        return BlurType::motion;
    }
    if (key == QLatin1String("radial")) {
        return BlurType::radial;
    }
    // "gaussian" itself ends up here, along with any unknown key.
    return BlurType::gaussian;
}

RasterImage ImageEffectService::render(const RasterImage& picture, const ImageEffectOptions& o, double pixelScale)
{
    // The steps replace or change this copy; sharpen writes in place, so it must not be given the
    // caller's picture.
    RasterImage image = picture;
    if (o.brightness != 0 || o.contrast != 0 || o.saturation != 0) {
        image = effects::adjustColors(image, o.brightness, o.contrast, o.saturation);
    }
    if (o.hue != 0) {
        image = effects::adjustHue(image, o.hue);
    }
    if (o.gamma != 1.0) {
        image = effects::adjustGamma(image, o.gamma);
    }
    if (o.filter != FilterType::none && o.filterIntensity > 0) {
        image = effects::applyFilter(image, o.filter, o.filterIntensity / 100.0);
    }
    // Amount 50 means radius 10; at pixelScale 4 that is 2.5, rounded to 3. Amount 1 means radius
    // 1, which at the same scale becomes 0.25 and rounds to 0, so no blur is run. Scales below 1
    // count as 1 and never enlarge the radius.
    const int radius = o.blurAmount > 0
        ? int(std::lround(effects::blurRadiusFor(o.blurAmount) / std::max(1.0, pixelScale)))
        : 0;
    if (radius > 0) {
        switch (o.blurType) {
        case BlurType::gaussian:
            // `image` is assigned after gaussianBlur has returned, so when it throws, the box blur
            // still starts from the unblurred picture.
            try {
                image = effects::gaussianBlur(image, radius);
            } catch (const std::exception& error) {
                imageEffectLogger().w(QStringLiteral("高斯模糊失败，改用方框模糊: ") + QString::fromUtf8(error.what()));
                image = effects::boxBlur(image, radius);
            }
            break;
        case BlurType::motion:
            image = effects::motionBlur(image, radius);
            break;
        case BlurType::radial:
            image = effects::radialBlur(image, radius);
            break;
        }
    }
    if (o.sharpen > 0) {
        effects::sharpen(image, o.sharpen / 100.0);
    }
    // Runs last, so the frame is neither blurred nor sharpened.
    if (o.borderEnabled && o.borderWidth > 0) {
        image = effects::border(image, o.borderColor, o.borderRadius, o.borderWidth);
    }
    return image;
}

QCoro::Task<ImageEffectResult> ImageEffectService::applyEffects(ImageEffectOptions options) const
{
    // The lambda holds its own copy of the options; the coroutine's copy stays usable for the
    // messages after the await.
    QCoro::Task<Outcome> working = runOnWorker([options] {
        Outcome outcome;
        // A directory at this path also counts as missing input.
        if (!QFileInfo(options.inputPath).isFile()) {
            outcome.kind = Outcome::Kind::missingInput;
            return outcome;
        }
        try {
            RasterImage picture;
            // This inner try sets pictures that cannot be decoded apart, as they have their own
            // text for the user. Other exceptions from decoding go on to the outer handler.
            try {
                picture = decodeRasterFile(options.inputPath);
            } catch (const RasterDecodeError& error) {
                outcome.kind = Outcome::Kind::badInput;
                outcome.refusal = undecodableImageText(error, imageEffectLogger());
                return outcome;
            }
            const RasterImage rendered = render(picture, options);
            const EncodedImageOutput encoded =
                ImageOutputEncoder::encode(rendered, options.inputPath, options.outputPath, kOutputQuality);
            // The target is resolved from the encoding result, so encoding must come first. The
            // path that writeBytes returns is the one reported, and `kind` turns to written after
            // the write has succeeded.
            outcome.path = SafeOutputFile::writeBytes(
                encoded.resolvePath(options.suffix, options.inputPath, options.outputPath), encoded.bytes);
            outcome.kind = Outcome::Kind::written;
        } catch (...) {
            // Carries the exception across to the coroutine, where it is described after the
            // await.
            outcome.error = std::current_exception();
        }
        return outcome;
    });
    const Outcome outcome = co_await std::move(working);
    switch (outcome.kind) {
    case Outcome::Kind::written:
        imageEffectLogger().i(QStringLiteral("图片效果已保存: ") + outcome.path);
        co_return ImageEffectResult{true, outcome.path, std::nullopt};
    case Outcome::Kind::missingInput: {
        const QString message =
            tr(QStringLiteral("image_tools.result.input_missing"), QStringLiteral("输入文件不存在: {path}"),
               {{QStringLiteral("path"), options.inputPath}});
        imageEffectLogger().e(message);
        co_return ImageEffectResult{false, std::nullopt, message};
    }
    case Outcome::Kind::badInput:
        imageEffectLogger().e(outcome.refusal + QStringLiteral(": ") + options.inputPath);
        co_return ImageEffectResult{false, std::nullopt, outcome.refusal};
    case Outcome::Kind::failed:
        break;
    }
    // The log gets the detailed description, the user the public message.
    imageEffectLogger().e(QStringLiteral("应用图片效果失败: ") + describeError(outcome.error));
    co_return ImageEffectResult{false, std::nullopt, publicErrorMessage(outcome.error)};
}

}  // namespace tolvane
