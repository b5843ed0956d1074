#include "features/image_tools/services/code/image_qrcode_render_service.h"

#include "core/async/run_on_worker.h"
#include "core/file/file_system_error.h"
#include "core/file/output/safe_output_file.h"
#include "core/utils/app_errors.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <qrencode.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace tolvane {

namespace {

constexpr int kMaxMargin = 20;
constexpr double kPadFactor = 0.015;
constexpr int kMinPad = 2;
constexpr int kMaxPad = 12;
constexpr int kJpegQuality = 95;
// Logos are decoded with an allocation limit; a logo far beyond any picture side is refused.
constexpr int kLogoAllocationLimitMb = 256;

int roundAway(double value)
{
    return int(std::round(value));
}

QRecLevel encoderLevel(QrLevel level)
{
    switch (level) {
    case QrLevel::L: return QR_ECLEVEL_L;
    case QrLevel::Q: return QR_ECLEVEL_Q;
    case QrLevel::H: return QR_ECLEVEL_H;
    case QrLevel::M: break;
    }
    return QR_ECLEVEL_M;
}

// The symbol painted into a transparent s × s square: modules edge to edge at the largest whole
// module size that fits, centred.
QImage paintSymbol(const QString& content, QrLevel level, int side, const QColor& foreground, const QColor& background)
{
    const QByteArray bytes = content.toUtf8();
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(int(bytes.size()), reinterpret_cast<const unsigned char*>(bytes.constData()), 0,
                          encoderLevel(level)),
        &QRcode_free);
    if (!code) {
        throw StateError(QStringLiteral("二维码渲染失败"));
    }
    const int modules = code->width;
    const int moduleSize = std::max(1, side / modules);
    const int offset = std::max(0, (side - moduleSize * modules) / 2);
    QImage symbol(side, side, QImage::Format_ARGB32);
    symbol.fill(Qt::transparent);
    QPainter painter(&symbol);
    painter.setPen(Qt::NoPen);
    for (int y = 0; y < modules; ++y) {
        for (int x = 0; x < modules; ++x) {
            const bool dark = code->data[y * modules + x] & 1;
            painter.fillRect(offset + x * moduleSize, offset + y * moduleSize, moduleSize, moduleSize,
                             dark ? foreground : background);
        }
    }
    return symbol;
}

void compositeLogo(QImage& picture, const QString& logoPath, double ratio)
{
    const QFileInfo info(logoPath);
    if (!info.exists() || !info.isFile()) {
        throw ArgumentError(QStringLiteral("Logo 文件不存在"));
    }
    QImageReader reader(logoPath);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    reader.setAllocationLimit(kLogoAllocationLimitMb);
    const QImage logo = reader.read();
    if (logo.isNull()) {
        throw FormatError(QStringLiteral("无法解析 Logo 图片"));
    }
    const QrGeometry g = QrGeometry::of(picture.width(), ratio);
    const QImage scaled = logo.convertToFormat(QImage::Format_ARGB32)
                              .scaled(g.logoSide, g.logoSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&picture);
    const QRect pad = QRect(QPoint(g.logoX - g.pad, g.logoY - g.pad), QPoint(g.logoX + g.logoSide + g.pad, g.logoY + g.logoSide + g.pad))
                          .intersected(picture.rect());
    painter.fillRect(pad, Qt::white);
    painter.drawImage(g.logoX, g.logoY, scaled);
}

}  // namespace

QrGeometry QrGeometry::of(int size, double logoSizeRatio)
{
    QrGeometry g;
    g.margin = std::clamp(kMaxMargin, 0, size / 3);
    g.symbolSide = std::clamp(size - 2 * g.margin, 1, std::max(1, size));
    g.logoSide = std::clamp(roundAway(size * logoSizeRatio), 1, std::max(1, size / 2));
    g.logoX = (size - g.logoSide) / 2;
    g.logoY = g.logoX;
    g.pad = std::clamp(roundAway(size * kPadFactor), kMinPad, kMaxPad);
    return g;
}

const ImageQrcodeRenderService& ImageQrcodeRenderService::instance()
{
    static const ImageQrcodeRenderService service;
    return service;
}

QrLevel ImageQrcodeRenderService::levelFor(const QString& text, bool hasLogo)
{
    if (hasLogo) {
        return QrLevel::H;
    }
    if (text == QLatin1String("L")) {
        return QrLevel::L;
    }
    if (text == QLatin1String("Q")) {
        return QrLevel::Q;
    }
    return text == QLatin1String("H") ? QrLevel::H : QrLevel::M;
}

bool ImageQrcodeRenderService::isJpeg(const QString& format)
{
    return format == QLatin1String("jpg") || format == QLatin1String("jpeg");
}

QImage ImageQrcodeRenderService::renderImage(const QrRenderRequest& request)
{
    if (request.content.isEmpty()) {
        throw ArgumentError(QStringLiteral("不能为空"));
    }
    if (request.size < 1) {
        throw ArgumentError(QStringLiteral("必须大于 0"));
    }
    const QrGeometry g = QrGeometry::of(request.size, request.logoSizeRatio);
    const QrLevel level = levelFor(request.errorCorrectionLevel, request.logoPath.has_value());
    const QImage symbol = paintSymbol(request.content, level, g.symbolSide, request.foregroundColor, request.backgroundColor);
    QImage picture(request.size, request.size, QImage::Format_ARGB32);
    picture.fill(request.backgroundColor);
    {
        QPainter painter(&picture);
        painter.drawImage(g.margin, g.margin, symbol);
    }
    if (request.logoPath) {
        compositeLogo(picture, *request.logoPath, request.logoSizeRatio);
    }
    return picture;
}

QByteArray ImageQrcodeRenderService::renderNow(const QrRenderRequest& request)
{
    const QImage picture = renderImage(request);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const bool jpeg = isJpeg(request.format);
    QImageWriter writer(&buffer, jpeg ? "jpeg" : "png");
    if (jpeg) {
        writer.setQuality(kJpegQuality);
    }
    if (!writer.write(jpeg ? picture.convertToFormat(QImage::Format_RGB32) : picture)) {
        throw StateError(QStringLiteral("二维码渲染失败"));
    }
    return bytes;
}

QCoro::Task<QByteArray> ImageQrcodeRenderService::renderBytes(QrRenderRequest request) const
{
    return runOnWorker([request] { return renderNow(request); });
}

QCoro::Task<QString> ImageQrcodeRenderService::renderFile(QrRenderRequest request, QString outputPath) const
{
    return runOnWorker([request, outputPath] { return SafeOutputFile::writeBytes(outputPath, renderNow(request)); });
}

}  // namespace tolvane
