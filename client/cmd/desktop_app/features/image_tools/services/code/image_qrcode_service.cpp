/*
 * Finds a QR code in an image file with ZXing and turns every outcome, including standard
 * exceptions, into a result object. decodeFileNow runs the cheap checks first, then decodes the
 * picture, then calls decodeImage up to twice. decodeFile does the same on a worker.
 */
#include "features/image_tools/services/code/image_qrcode_service.h"

#include "core/image_codec/raster/raster_image.h"

#include "core/async/run_on_worker.h"
#include "core/file/utils/bounded_file_read.h"
#include "core/i18n/tr.h"
#include "core/log/tagged_logger.h"
#include "core/picture/picture_refusal_text.h"
#include "core/services/public_error_message.h"

#include <QFileInfo>

#include <ZXing/ReadBarcode.h>

namespace tolvane {

namespace {

// Pictures from outside are decoded with an allocation limit.
constexpr int kAllocationLimitMb = 256;

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("ImageQRCode"));
    return log;
}

}  // namespace

const ImageQRCodeService& ImageQRCodeService::instance()
{
    static const ImageQRCodeService service;
    return service;
}

std::optional<QString> ImageQRCodeService::decodeImage(const QImage& image)
{
    // The view below only points into this image and does not own pixels, so rgba must live until
    // ReadBarcode returns. RGBX means four bytes per pixel with the last one ignored, so
    // transparency plays no part.
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    const ZXing::ImageView view(rgba.constBits(), rgba.width(), rgba.height(), ZXing::ImageFormat::RGBX,
                                int(rgba.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid()) {
        return std::nullopt;
    }
    return QString::fromStdWString(result.text());
}

ImageQRCodeDecodeResult ImageQRCodeService::decodeFileNow(const QString& path)
{
    try {
        const QFileInfo info(path);
        if (!info.exists() || !info.isFile()) {
            return ImageQRCodeDecodeResult::failure(
                tr(QStringLiteral("image_tools.result.image_file_missing"), QStringLiteral("图片文件不存在")));
        }
        // The size comes from the directory entry, so an oversized file is turned away before its
        // contents are read.
        if (info.size() > kRasterFileBytesLimit) {
            return ImageQRCodeDecodeResult::failure(fileTooLargeText(path, info.size(), kRasterFileBytesLimit));
        }
        std::optional<QSize> refused;
        const QImage image = readPictureFile(path, {.allocationLimitMb = kAllocationLimitMb}, &refused);
        if (refused) {
            return ImageQRCodeDecodeResult::failure(frameTooLargeText(*refused));
        }
        if (image.isNull()) {
            return ImageQRCodeDecodeResult::failure(tr(QStringLiteral("image_tools.result.unsupported_or_damaged"),
                                                       QStringLiteral("图片格式不支持或文件已损坏")));
        }
        std::optional<QString> text = decodeImage(image);
        if (!text) {
            // Doubling turns a one-pixel module into two, which can be enough for the detector;
            // nearest neighbour adds no grey between modules.
            text = decodeImage(image.scaled(image.width() * 2, image.height() * 2, Qt::IgnoreAspectRatio,
                                            Qt::FastTransformation));
        }
        const QString trimmed = text.value_or(QString()).trimmed();
        // A code that holds nothing but whitespace is reported like a picture without a code.
        if (trimmed.isEmpty()) {
            return ImageQRCodeDecodeResult::failure(
                tr(QStringLiteral("image_tools.result.no_qrcode_found"), QStringLiteral("未识别到二维码内容")));
        }
        return {true, trimmed, std::nullopt};
    } catch (const std::exception& error) {
        logger().w(QStringLiteral("二维码识别失败: ") + QString::fromUtf8(error.what()));
        return ImageQRCodeDecodeResult::failure(publicErrorMessage(error));
    }
}

QCoro::Task<ImageQRCodeDecodeResult> ImageQRCodeService::decodeFile(QString path) const
{
    // The path is captured by value because the parameter ends when this function returns,
    // possibly before the worker has run.
    return runOnWorker([path] { return decodeFileNow(path); });
}

}  // namespace tolvane
