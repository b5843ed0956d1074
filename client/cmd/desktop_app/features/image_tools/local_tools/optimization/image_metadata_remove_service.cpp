/*
 * Rewrites an image from its decoded pixels so that only selected metadata is carried into the new
 * file. The orientation is read from the original bytes, the picture is decoded without turning,
 * and the turn is then applied to the pixels before encoding. That order matters: the orientation
 * entry is not carried over, so the pixels themselves must already be the right way up. Refusals
 * return as unsuccessful results and other failures as an exception pointer, which the step runner
 * turns into a text through this service's own wording function.
 */
#include "features/image_tools/local_tools/optimization/image_metadata_remove_service.h"

#include "core/image_codec/files/exif_entries.h"
#include "core/image_codec/files/kept_metadata.h"
#include "core/image_codec/files/local_image_io.h"
#include "features/image_tools/local_tools/local_tool_step.h"
#include "core/image_codec/encoding/image_output_encoder.h"

#include "core/file/output/output_name.h"
#include "core/file/output/safe_output_file.h"
#include "core/i18n/tr.h"
#include "core/log/tagged_logger.h"
#include "core/picture/picture_refusal_text.h"
#include "core/services/public_error_message.h"
#include "core/utils/app_errors.h"

#include <QTransform>

namespace tolvane {

namespace {

const TaggedLogger& imageMetadataRemoveLogger()
{
    static const TaggedLogger log(QStringLiteral("ImageMetadataRemove"));
    return log;
}

ImageMetadataRemoveResult failedMetadataRemoval(const QString& message)
{
    ImageMetadataRemoveResult result;
    result.error = message;
    return result;
}

// Decoded without turning: orientation is this service's own decision. A null image when nothing
// decodes or the picture passes the frame bounds (`refused` then holds its size).
QImage decodeStored(const QByteArray& bytes, std::optional<QSize>& refused)
{
    return readPictureBytes(bytes, {.orientation = BoundedPictureReader::Orientation::asStored}, &refused);
}

// The app's own refusals (a suffix that leaves the folder) say why; anything else gets the public
// text of its failure.
QString reasonOf(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ArgumentError& refused) {
        return refused.message();
    } catch (...) {
        return publicErrorMessage(error);
    }
}

using ImageMetadataRemoveOutcome = LocalToolOutcome<ImageMetadataRemoveResult>;

ImageMetadataRemoveOutcome removeNow(const ImageMetadataRemoveRequest& request)
{
    if (!localImageFileExists(request.inputPath)) {
        return {failedMetadataRemoval(tr(QStringLiteral("image_tools.result.input_missing"), QStringLiteral("输入文件不存在: {path}"),
                          {{QStringLiteral("path"), request.inputPath}})),
                {}};
    }
    try {
        const QByteArray bytes = readLocalImageFile(request.inputPath);
        const QString extension = ImageOutputEncoder::extensionOf(request.inputPath);
        const bool jpeg = extension == QLatin1String(".jpg") || extension == QLatin1String(".jpeg");
        // Decoded as stored and turned here, so dropping the orientation needs no EXIF rewrite.
        const std::optional<int> orientation = request.keepOrientation ? exifOrientation(bytes) : std::nullopt;
        std::optional<QSize> refused;
        const QImage stored = decodeStored(bytes, refused);
        // Must be tested before the null check: an oversized picture also comes back null and
        // would otherwise be reported as undecodable, without its size.
        if (refused) {
            return {failedMetadataRemoval(frameTooLargeText(*refused)), {}};
        }
        if (stored.isNull()) {
            return {failedMetadataRemoval(tr(QStringLiteral("image_tools.result.cannot_decode"), QStringLiteral("无法解码图片"))), {}};
        }
        // Taken from the stored image before the turn, so nothing that is kept has to survive the
        // transform. The flag is true for everything encoded as PNG.
        const KeptMetadata kept = keptMetadataOf(stored, !jpeg);
        QImage pixels = orientation ? ImageMetadataRemoveService::applyOrientation(stored, *orientation) : stored;
        const RasterImage image = toRaster(pixels);
        const QString outputExtension = extension == QLatin1String(".webp") ? QStringLiteral(".png") : extension;
        const QString path = request.outputFolder + QLatin1Char('/')
            + LiteOutputFileTarget::fileNameFromInput(outputExtension, request.inputPath, request.suffix);
        // The requested quality applies to JPEG only; the PNG branch uses a fixed level. Unlike
        // compression, there is no comparison with the input's size, so the clean copy may be
        // larger.
        const QByteArray encoded = jpeg ? encodeCleanJpeg(image, request.quality, kept)
                                        : encodeCleanPng(image, ImageOutputEncoder::kWebpStandInPngLevel, kept);
        ImageMetadataRemoveResult result;
        result.success = true;
        result.outputPath = SafeOutputFile::writeBytes(path, encoded);
        // Measured after the turn: a stored 4000x3000 picture with orientation 6 reports
        // 3000x4000.
        result.width = image.width();
        result.height = image.height();
        return {result, {}};
    } catch (...) {
        return {{}, std::current_exception()};
    }
}

}  // namespace

ImageMetadataRemoveService& ImageMetadataRemoveService::instance()
{
    static ImageMetadataRemoveService service;
    return service;
}

// Angles are clockwise, as QTransform turns them in image coordinates. Values 5 to 8 swap width
// and height. Value 1 and anything outside 2 to 8 return the image untouched.
QImage ImageMetadataRemoveService::applyOrientation(const QImage& image, int orientation)
{
    switch (orientation) {
    case 2:
        return image.mirrored(true, false);
    case 3:
        return image.transformed(QTransform().rotate(180));
    case 4:
        return image.mirrored(false, true);
    case 5:
        // The turn comes first and the flip second. For 5 this moves the pixel at (x, y) to (y,
        // x), a flip over the main diagonal; swapping the two steps would give the result meant
        // for 7.
        return image.transformed(QTransform().rotate(90)).mirrored(true, false);
    case 6:
        return image.transformed(QTransform().rotate(90));
    case 7:
        // The counterpart of case 5 over the other diagonal: in a W by H image the pixel at (x, y)
        // lands at (H-1-y, W-1-x).
        return image.transformed(QTransform().rotate(270)).mirrored(true, false);
    case 8:
        return image.transformed(QTransform().rotate(270));
    default:
        return image;
    }
}

QCoro::Task<ImageMetadataRemoveResult> ImageMetadataRemoveService::remove(ImageMetadataRemoveRequest request) const
{
    // The step holds its own copy of the request, so the worker doesn't depend on this coroutine's
    // parameter.
    QCoro::Task<ImageMetadataRemoveResult> running =
        runLocalToolStep([request] { return removeNow(request); }, imageMetadataRemoveLogger(), QStringLiteral("移除元数据失败: "), reasonOf);
    co_return co_await std::move(running);
}

}  // namespace tolvane
