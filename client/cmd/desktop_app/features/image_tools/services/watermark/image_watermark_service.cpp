/*
 * Puts a text or a picture on an image file and writes the result. Both public calls pass their
 * blocking steps to outcomeOnWorker; the steps check the files, decode, draw, encode and write,
 * and note in an Outcome where they stopped. Back in the coroutine a switch over its kind chooses
 * the message for the user. Errors thrown by the steps travel inside the Outcome as well, so they
 * are handled in the same switch as the expected refusals.
 */
#include "features/image_tools/services/watermark/image_watermark_service.h"

#include "core/image_codec/encoding/image_output_encoder.h"
#include "core/image_codec/raster/raster_image.h"
#include "core/image_codec/raster/raster_refusal_text.h"
#include "features/image_tools/services/watermark/watermark_renderer.h"

#include "core/async/error_text.h"
#include "core/async/run_on_worker.h"
#include "core/file/output/safe_output_file.h"
#include "core/i18n/tr.h"
#include "core/log/tagged_logger.h"
#include "core/services/public_error_message.h"

#include <QFileInfo>

#include <functional>

namespace tolvane {

namespace {

const TaggedLogger& imageWatermarkLogger()
{
    static const TaggedLogger log(QStringLiteral("ImageWatermark"));
    return log;
}

QString cannotParseText()
{
    return tr(QStringLiteral("image_tools.result.cannot_parse"), QStringLiteral("无法解析图片"));
}

QString nothingDrawnText()
{
    return tr(QStringLiteral("image_tools.result.watermark_nothing_drawn"),
              QStringLiteral("水印文字无法绘制：字体中没有这些字符，或文字完全落在图片之外"));
}

// What the worker hands back; `kind` tells which fields count. `path` goes with written, `error`
// with failed, and `refusal` may be empty even for badInput and badMark. Only the text watermark
// fills `imageSize` and `geometry`.
struct Outcome {
    enum class Kind { written, missingInput, missingMark, badInput, badMark, nothingDrawn, failed };
    Kind kind = Kind::failed;
    QString path;
    std::exception_ptr error;
    std::optional<QString> refusal;  // badInput, badMark: the bound the picture passes, when one refused it
    QSize imageSize;
    TextWatermarkGeometry geometry;
};

// Whether `path` is a file; when not, `outcome` becomes `missing`.
bool isFileElse(const QString& path, Outcome& outcome, Outcome::Kind missing)
{
    // A folder is not a file either, so it ends as `missing` just like a path where nothing
    // exists.
    if (QFileInfo(path).isFile()) {
        return true;
    }
    outcome.kind = missing;
    return false;
}

// Whether `path` decoded into `image`; an undecodable file makes `outcome` `unreadable`, any
// other watermarkFailure is thrown on.
bool decodedElse(RasterImage& image, const QString& path, Outcome& outcome, Outcome::Kind unreadable)
{
    try {
        image = decodeRasterFile(path);
        return true;
    } catch (const RasterDecodeError& error) {
        // The decoder's words are English whatever the language: the log's, not the screen's.
        imageWatermarkLogger().w(QStringLiteral("图片解码失败: ") + QString::fromUtf8(error.what()));
        // `refusal` stays empty when the decoder simply failed, and the caller's value_or then
        // supplies a general text. `kind` keeps apart which of two pictures was at fault.
        outcome.kind = unreadable;
        outcome.refusal = rasterRefusalText(error);
        return false;
    }
}

QString writeResult(const RasterImage& image, const QString& inputPath, const std::optional<QString>& outputPath,
                    const QString& suffix)
{
    // Encoding comes before the path is settled, because the encoded output itself resolves it
    // from the suffix, the input path and the optional output path. The string returned is the
    // path writeBytes reports.
    const EncodedImageOutput encoded =
        ImageOutputEncoder::encode(image, inputPath, outputPath, ImageWatermarkService::kOutputQuality);
    return SafeOutputFile::writeBytes(encoded.resolvePath(suffix, inputPath, outputPath), encoded.bytes);
}

// `steps` fill an outcome on a worker; whatever they throw ends the outcome as `failed` with the
// exception.
QCoro::Task<Outcome> outcomeOnWorker(std::function<void(Outcome& outcome)> steps)
{
    // The steps are moved into the worker's lambda, which then owns them and everything they
    // captured; nothing refers back to this function's parameter once it has returned.
    return runOnWorker([steps = std::move(steps)] {
        Outcome outcome;
        try {
            steps(outcome);
        } catch (...) {
            // This overrides any kind the steps had already set, and it is stored with its
            // exception, so a reader of `failed` finds the error beside it.
            outcome.kind = Outcome::Kind::failed;
            outcome.error = std::current_exception();
        }
        return outcome;
    });
}

// Leaves the output path unset, so a caller can rely on the message alone.
ImageWatermarkResult watermarkFailure(const QString& message)
{
    return {false, std::nullopt, message};
}

}  // namespace

ImageWatermarkService& ImageWatermarkService::instance()
{
    static ImageWatermarkService service;
    return service;
}

// The steps work on a copy of the options, since the coroutine still needs its own after the wait
// for the messages and the closing log lines.
QCoro::Task<ImageWatermarkResult> ImageWatermarkService::addTextWatermark(TextWatermarkOptions options) const
{
    const TaggedLogger& log = imageWatermarkLogger();
    log.i(QStringLiteral("=== 开始添加文字水印 ==="));
    log.i(QStringLiteral("输入路径: ") + options.inputPath);
    log.i(QStringLiteral("水印文字: \"%1\"").arg(options.text));
    // Eight digits padded with zeros keep the alpha byte visible when it is 0: the value 255 is
    // logged as 0x000000ff.
    log.i(QStringLiteral("颜色(ARGB): 0x%1").arg(options.color, 8, 16, QLatin1Char('0')));
    log.i(QStringLiteral("位置: %1, 边距: X=%2, Y=%3")
              .arg(WatermarkLayout::textOf(options.position))
              .arg(options.marginX)
              .arg(options.marginY));

    QCoro::Task<Outcome> working = outcomeOnWorker([options](Outcome& outcome) {
        RasterImage image;
        // The checks stop at the first failure, which has already written its kind into the
        // outcome, so a plain return is enough. A missing file is never passed to the decoder.
        if (!isFileElse(options.inputPath, outcome, Outcome::Kind::missingInput)
            || !decodedElse(image, options.inputPath, outcome, Outcome::Kind::badInput)) {
            return;
        }
        outcome.imageSize = image.pixels.size();
        // The text is drawn straight into `image`; the returned geometry serves the check below
        // and the log lines after the wait.
        outcome.geometry = renderTextWatermark(image, options.text, options.fontSize, options.color, options.position,
                                               options.marginX, options.marginY, options.shadow);
        // An image without the mark is no watermarked image, whatever the reason.
        if (outcome.geometry.coveredPixels == 0) {
            // Returning before writeResult means that no output file is made for a picture without
            // a visible mark.
            outcome.kind = Outcome::Kind::nothingDrawn;
            return;
        }
        // An exception from encoding or writing skips the next line and ends as `failed`, so
        // `written` implies that a path was returned.
        outcome.path = writeResult(image, options.inputPath, options.outputPath, options.suffix);
        outcome.kind = Outcome::Kind::written;
    });
    const Outcome outcome = co_await std::move(working);

    // `written` takes the default branch and goes on to the log lines below. The two kinds about a
    // mark file are not set by this method's steps.
    switch (outcome.kind) {
    case Outcome::Kind::missingInput: {
        const QString message =
            tr(QStringLiteral("image_tools.result.input_missing"), QStringLiteral("输入文件不存在: {path}"),
               {{QStringLiteral("path"), options.inputPath}});
        log.e(message);
        co_return watermarkFailure(message);
    }
    // The log gets the general text, while the user is told the bound the picture passed when
    // there is one.
    case Outcome::Kind::badInput:
        log.e(cannotParseText());
        co_return watermarkFailure(outcome.refusal.value_or(cannotParseText()));
    case Outcome::Kind::nothingDrawn:
        log.e(nothingDrawnText());
        co_return watermarkFailure(nothingDrawnText());
    // Two wordings of one exception: describeError's for the log, and publicErrorMessage's for the
    // user.
    case Outcome::Kind::failed:
        log.e(QStringLiteral("添加文字水印失败: ") + describeError(outcome.error));
        co_return watermarkFailure(publicErrorMessage(outcome.error));
    default:
        break;
    }
    log.d(QStringLiteral("图片尺寸: %1 x %2").arg(outcome.imageSize.width()).arg(outcome.imageSize.height()));
    // The colour is taken apart as alpha, red, green, blue from the top byte down: 0x80ff0000 is
    // logged as R=255, G=0, B=0, A=128.
    log.d(QStringLiteral("颜色: R=%1, G=%2, B=%3, A=%4")
              .arg((options.color >> 16) & 0xff)
              .arg((options.color >> 8) & 0xff)
              .arg(options.color & 0xff)
              .arg((options.color >> 24) & 0xff));
    log.d(QStringLiteral("文字尺寸: %1 x %2").arg(outcome.geometry.width).arg(outcome.geometry.height));
    // The position is optional and must be tested before it is read.
    if (outcome.geometry.placedAt) {
        log.i(QStringLiteral("绘制水印: 位置=(%1, %2)").arg(outcome.geometry.placedAt->x).arg(outcome.geometry.placedAt->y));
    }
    log.i(QStringLiteral("=== 文字水印添加成功: %1 ===").arg(outcome.path));
    co_return ImageWatermarkResult{true, outcome.path, std::nullopt};
}

// Runs like addTextWatermark but with a second file to check and decode, which is why the main
// picture and the mark have separate kinds and separate messages.
QCoro::Task<ImageWatermarkResult> ImageWatermarkService::addImageWatermark(ImageWatermarkOptions options) const
{
    QCoro::Task<Outcome> working = outcomeOnWorker([options](Outcome& outcome) {
        // Both checks come before any decoding.
        if (!isFileElse(options.inputPath, outcome, Outcome::Kind::missingInput)
            || !isFileElse(options.watermarkPath, outcome, Outcome::Kind::missingMark)) {
            return;
        }
        RasterImage image;
        RasterImage mark;
        // The main picture is decoded first, so when neither file is readable it is the one
        // reported, and the mark is not decoded at all.
        if (!decodedElse(image, options.inputPath, outcome, Outcome::Kind::badInput)
            || !decodedElse(mark, options.watermarkPath, outcome, Outcome::Kind::badMark)) {
            return;
        }
        // Scale, opacity and placement are applied while the mark is drawn into `image`; `image`
        // is then what gets encoded, under the main picture's path and not the mark's.
        renderImageWatermark(image, mark, options.scale, options.opacity, options.position, options.marginX, options.marginY);
        outcome.path = writeResult(image, options.inputPath, options.outputPath, options.suffix);
        outcome.kind = Outcome::Kind::written;
    });
    const Outcome outcome = co_await std::move(working);
    // Every kind is listed and there is no default, so a compiler that warns about unhandled
    // enumerators points here when a kind is added.
    switch (outcome.kind) {
    case Outcome::Kind::written:
        co_return ImageWatermarkResult{true, outcome.path, std::nullopt};
    case Outcome::Kind::missingInput:
        co_return watermarkFailure(tr(QStringLiteral("image_tools.result.input_missing"),
                             QStringLiteral("输入文件不存在: {path}"), {{QStringLiteral("path"), options.inputPath}}));
    case Outcome::Kind::missingMark:
        co_return watermarkFailure(tr(QStringLiteral("image_tools.result.watermark_missing"),
                             QStringLiteral("水印图片不存在: {path}"),
                             {{QStringLiteral("path"), options.watermarkPath}}));
    // A passed bound takes precedence over the general text, as it tells the user what to change
    // about the picture.
    case Outcome::Kind::badInput:
        co_return watermarkFailure(outcome.refusal.value_or(
            tr(QStringLiteral("image_tools.result.main_image_unreadable"), QStringLiteral("无法解析主图"))));
    case Outcome::Kind::badMark:
        co_return watermarkFailure(outcome.refusal.value_or(
            tr(QStringLiteral("image_tools.result.watermark_unreadable"), QStringLiteral("无法解析水印图片"))));
    case Outcome::Kind::nothingDrawn:
        co_return watermarkFailure(nothingDrawnText());
    // Leaves the switch for the final return, the only place here that reads `error`; the other
    // cases have already returned.
    case Outcome::Kind::failed:
        break;
    }
    co_return watermarkFailure(publicErrorMessage(outcome.error));
}

}  // namespace tolvane
