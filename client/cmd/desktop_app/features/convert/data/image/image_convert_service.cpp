/*
 * Converts one image file on a worker thread: reads it within a size limit, decodes as much as the
 * output format can carry, encodes it and writes it under a matching extension. The worker fills
 * an Outcome, and after the await convert turns that into a log line and an ImageConvertResult.
 * scopeFor and the encoders have to agree, because the scope decides which parts of DecodedImage
 * are filled. Foreseen refusals travel as kinds of Outcome, other failures as a captured
 * exception.
 */
#include "features/convert/data/image/image_convert_service.h"

#include "core/image_codec/encoding/apng_writer.h"
#include "core/image_codec/encoding/bmp_writer.h"
#include "core/image_codec/encoding/gif_writer.h"
#include "core/image_codec/encoding/jpeg_writer.h"
#include "core/image_codec/encoding/png_writer.h"
#include "core/image_codec/encoding/tiff_writer.h"

#include "core/image_codec/raster/raster_budget.h"
#include "core/image_codec/raster/raster_image.h"
#include "core/image_codec/raster/raster_refusal_text.h"

#include "core/async/error_text.h"
#include "core/async/run_on_worker.h"
#include "core/file/output/output_name.h"
#include "core/file/output/safe_output_file.h"
#include "core/file/utils/bounded_file_read.h"
#include "core/i18n/tr.h"
#include "core/log/tagged_logger.h"
#include "core/services/public_error_message.h"

#include <QFileInfo>

namespace tolvane {

namespace {

const TaggedLogger& imageConvertLogger()
{
    static const TaggedLogger log(QStringLiteral("ImageConvert"));
    return log;
}

QString missingInputText()
{
    return tr(QStringLiteral("convert.result.input_missing"), QStringLiteral("输入文件不存在"));
}

QString cannotParseText()
{
    return tr(QStringLiteral("convert.result.cannot_parse"), QStringLiteral("无法解析图片文件"));
}

// PNG keeps its pixels at either level, so lossless only trades time for size there. For JPEG it
// means the top quality, which is still not an exact copy.
constexpr int kLosslessPngLevel = 9;
constexpr int kPngLevel = 6;
constexpr int kLosslessJpegQuality = 100;

QByteArray encodeGif(const DecodedImage& image)
{
    // Has to be tested first: with palettes and indices at hand the frame list may be empty, and
    // writing them back needs no new choice of colours.
    if (image.palette) {
        return writeIndexedGif(*image.palette);
    }
    QList<GifFrame> frames;
    for (const DecodedFrame& frame : image.frames) {
        // GIF counts delays in hundredths of a second, and the division drops the rest: 125 ms
        // becomes 12, and anything below 10 ms becomes 0.
        frames.append({frame.image, frame.durationMs / 10});
    }
    return writeGif(frames, image.loopCount);
}

QByteArray encodePng(const DecodedImage& image, int level)
{
    // Several frames make an animated PNG, a single one a plain PNG, and only the plain one is
    // given the text entries. At least one decoded frame is required, since first() reads the head
    // of the list.
    if (image.animated()) {
        QList<ApngFrame> frames;
        for (const DecodedFrame& frame : image.frames) {
            frames.append({frame.image, frame.durationMs});
        }
        return writeApng(frames, apngPlaysFor(image.loopCount), level, image.iccProfile);
    }
    return writePng(image.first(), level, PngExtras{image.iccProfile, image.texts});
}

// What the worker hands back to the coroutine. The kind tells which other fields mean something:
// path and convertedSize belong to written, error to failed. It starts as failed, so an Outcome
// nobody filled in cannot pass for a success.
struct Outcome {
    enum class Kind { written, missingInput, badInput, tooLarge, overBudget, failed } kind = Kind::failed;
    QString path;
    qint64 originalSize = 0;
    qint64 convertedSize = 0;
    qint64 frames = 0;  // overBudget: the frames and canvas refused
    QSize canvas;
    QString refusal;  // tooLarge: the bounded read's text naming the file, or the frame bound's
    std::exception_ptr error;
};

}  // namespace

ImageConvertService& ImageConvertService::instance()
{
    static ImageConvertService service;
    return service;
}

QString ImageConvertService::extensionFor(ImageOutputFormat format)
{
    switch (format) {
    case ImageOutputFormat::png:
        return QStringLiteral(".png");
    case ImageOutputFormat::jpg:
        return QStringLiteral(".jpg");
    case ImageOutputFormat::bmp:
        return QStringLiteral(".bmp");
    case ImageOutputFormat::gif:
        return QStringLiteral(".gif");
    case ImageOutputFormat::tiff:
        return QStringLiteral(".tiff");
    }
    // Reached only by a value outside the enum. The switch has no default, which lets the compiler
    // warn when a new format is left out.
    return QStringLiteral(".png");
}

// Chooses the frames by what the output can hold: PNG may become an animation and takes all, GIF
// prefers the source's palettes, the others keep one picture. A 30-frame GIF turned into a JPEG is
// thus decoded, and checked against the raster budget, as a single frame. A format that gains
// animation in encode needs its scope widened here too.
FrameScope ImageConvertService::scopeFor(ImageOutputFormat format)
{
    switch (format) {
    case ImageOutputFormat::png:
        return FrameScope::allFrames;
    case ImageOutputFormat::gif:
        return FrameScope::palettesElseAllFrames;
    case ImageOutputFormat::jpg:
    case ImageOutputFormat::bmp:
    case ImageOutputFormat::tiff:
        break;
    }
    return FrameScope::firstFrame;
}

// The extension must be lower case and include its dot, since only the path is lowered for the
// comparison: photo.PNG with .png stays as it is, while photo.jpeg with .jpg goes on to
// withOutputExtension.
QString ImageConvertService::withExtension(const QString& path, const QString& extension)
{
    // A name that already ends in the extension, in any case, stays as it was asked for.
    if (path.toLower().endsWith(extension)) {
        return path;
    }
    return withOutputExtension(path, extension);
}

QByteArray ImageConvertService::encode(const DecodedImage& image, bool lossless, int quality, ImageOutputFormat format)
{
    switch (format) {
    case ImageOutputFormat::png:
        return encodePng(image, lossless ? kLosslessPngLevel : kPngLevel);
    case ImageOutputFormat::jpg:
        // The one format that uses quality, and only when lossless is off. The JPEG writer also
        // gets the EXIF block and the colour profile, whereas the BMP and TIFF writers are handed
        // the raster alone.
        return writeJpeg(image.first(), lossless ? kLosslessJpegQuality : quality, JpegExtras{image.exif, image.iccProfile});
    case ImageOutputFormat::bmp:
        return writeBmp(image.first());
    case ImageOutputFormat::gif:
        return encodeGif(image);
    case ImageOutputFormat::tiff:
        return writeTiff(image.first());
    }
    return {};
}

// Callers must go by the path in the result, which is the one SafeOutputFile reports, rather than
// by the path they passed in.
WrittenImage ImageConvertService::writeEncoded(const DecodedImage& image, bool lossless, int quality,
                                               ImageOutputFormat format, const QString& path)
{
    if (format != ImageOutputFormat::tiff) {
        const QByteArray encoded = encode(image, lossless, quality, format);
        return {SafeOutputFile::writeBytes(path, encoded), encoded.size()};
    }
    // An uncompressed TIFF is as large as the pixels: built whole first, its fresh memory (the
    // faults that make its pages, the unmapping after) costs more than laying the pixels does, so
    // its rows go to the file a band at a time.
    WrittenImage written;
    // No whole buffer exists to ask for its size, so the inner lambda counts each piece on its way
    // to the file: pieces of 8 and 3000 bytes add 3008.
    written.path = SafeOutputFile::writePieces(path, [&](const SafeOutputFile::PieceSink& put) {
        writeTiffPieces(image.first(), [&](QByteArrayView piece) {
            written.bytes += piece.size();
            put(piece);
        });
    });
    return written;
}

QCoro::Task<ImageConvertResult> ImageConvertService::convert(QString inputPath, bool lossless, QString outputPath,
                                                             int quality, ImageOutputFormat format) const
{
    // The arguments are captured by value and neither this nor the coroutine's own variables are
    // used, so the worker shares no state with the caller.
    QCoro::Task<Outcome> working = runOnWorker([inputPath, lossless, outputPath, quality, format] {
        Outcome outcome;
        const QFileInfo info(inputPath);
        if (!info.exists() || !info.isFile()) {
            outcome.kind = Outcome::Kind::missingInput;
            return outcome;
        }
        try {
            QByteArray bytes;
            // The inner try blocks pick out refusals that have a text of their own; other
            // exceptions from reading or decoding pass on to the outer catch and end as failed.
            try {
                // A mistaken pick (a video, a disc image) is refused before it is held whole.
                bytes = readFileBounded(inputPath, kRasterFileBytesLimit);
            } catch (const FileTooLargeError& tooLarge) {
                outcome.kind = Outcome::Kind::tooLarge;
                outcome.refusal = tooLarge.message();
                return outcome;
            }
            outcome.originalSize = bytes.size();
            DecodedImage image;
            try {
                image = decodeAllFrames(bytes, scopeFor(format));
            } catch (const RasterBudgetError& refused) {
                // Caught ahead of the general decode error, to keep the frame count and canvas
                // that the message is built from.
                outcome.kind = Outcome::Kind::overBudget;
                outcome.frames = refused.frames();
                outcome.canvas = refused.canvas();
                return outcome;
            } catch (const RasterDecodeError& error) {
                // Splits the decode errors in two: one with a refusal text broke a bound and is
                // shown with that text, one without means that the bytes could not be parsed as an
                // image.
                const std::optional<QString> refusal = rasterRefusalText(error);
                outcome.kind = refusal ? Outcome::Kind::tooLarge : Outcome::Kind::badInput;
                outcome.refusal = refusal.value_or(QString());
                return outcome;
            }
            // Reached only with a decoded image, so a source that is refused or unreadable leaves
            // the output path untouched.
            const WrittenImage written = writeEncoded(image, lossless, quality, format,
                                                      withExtension(outputPath, extensionFor(format)));
            outcome.path = written.path;
            outcome.convertedSize = written.bytes;
            outcome.kind = Outcome::Kind::written;
        } catch (...) {
            outcome.kind = Outcome::Kind::failed;
            // Carried as a value instead of leaving the task, so that this failure goes through
            // the same switch as the others; its logging and wording happen after the await.
            outcome.error = std::current_exception();
        }
        return outcome;
    });
    const Outcome outcome = co_await std::move(working);
    // Each failure case ends in co_return. Only written leaves by break, so the code below the
    // switch can rely on the path and both sizes.
    switch (outcome.kind) {
    case Outcome::Kind::missingInput:
        imageConvertLogger().w(QStringLiteral("输入文件不存在: ") + inputPath);
        co_return ImageConvertResult::failure(missingInputText());
    case Outcome::Kind::badInput:
        imageConvertLogger().w(QStringLiteral("无法解析图片文件: ") + inputPath);
        co_return ImageConvertResult::failure(cannotParseText());
    case Outcome::Kind::tooLarge:
        imageConvertLogger().w(outcome.refusal + QStringLiteral(": ") + inputPath);
        co_return ImageConvertResult::failure(outcome.refusal);
    // The braces confine text: without them the later case labels would jump past its
    // initialization, which C++ does not allow.
    case Outcome::Kind::overBudget: {
        const QString text = overBudgetText(outcome.frames, outcome.canvas);
        imageConvertLogger().w(text + QStringLiteral(": ") + inputPath);
        co_return ImageConvertResult::failure(text);
    }
    case Outcome::Kind::failed:
        // The log gets the error's description, while the caller gets only the public message.
        imageConvertLogger().e(QStringLiteral("图片转换失败: ") + describeError(outcome.error));
        co_return ImageConvertResult::failure(publicErrorMessage(outcome.error));
    case Outcome::Kind::written:
        break;
    }
    imageConvertLogger().i(QStringLiteral("图片转换完成: ") + outcome.path);
    co_return ImageConvertResult{true, outcome.path, outcome.originalSize, outcome.convertedSize, std::nullopt};
}

}  // namespace tolvane
