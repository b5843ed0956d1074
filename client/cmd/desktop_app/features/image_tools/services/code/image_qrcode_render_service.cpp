/*
 * Encodes a text with libqrencode, lays the symbol out in whole pixels and returns the result as
 * PNG, JPEG or SVG bytes. renderNow picks the branch by format: SVG is built as text by renderSvg,
 * while both raster forms go through renderPicture. All branches take their positions from
 * QrGeometry::of and layoutSymbol, so modules, pad and logo start at the same coordinates in each
 * form. A logo is drawn last, over finished modules, which is why its presence also decides the
 * error correction level. No state is kept between calls; the two asynchronous methods only move
 * renderNow to a worker.
 */
#include "features/image_tools/services/code/image_qrcode_render_service.h"

#include "core/image_codec/encoding/image_output_encoder.h"
#include "core/image_codec/encoding/png_writer.h"
#include "core/image_codec/raster/raster_image.h"

#include "core/async/run_on_worker.h"
#include "core/file/file_system_error.h"
#include "core/file/output/safe_output_file.h"
#include "core/i18n/tr.h"
#include "core/picture/picture_refusal_text.h"
#include "core/utils/app_errors.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>

#include <qrencode.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace tolvane {

namespace {

constexpr int kMaxMargin = 20;
constexpr double kPadFactor = 0.015;
constexpr int kMinPad = 2;
constexpr int kMaxPad = 12;
constexpr int kQrcodeJpegQuality = 95;
// zlib's fastest level: on a code's flat blocks it leaves files of about 4 KB at 300 pixels (2 KB
// at level 6) in half the time, which is most of a batch of codes.
constexpr int kPngLevel = 1;
// Logos are decoded with an allocation limit; a logo far beyond any picture side is refused.
constexpr int kLogoAllocationLimitMb = 256;

// Halves go away from zero, so 2.5 becomes 3; the logo side and the pad width both depend on this.
int roundAway(double value)
{
    return int(std::round(value));
}

// M leaves the switch and shares the final return, so a value outside the enumeration also encodes
// at M.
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
struct SymbolLayout {
    int moduleSize = 1;
    int offset = 0;
};

// The division rounds down, and the pixels left over are split around the symbol: 21 modules in
// 260 pixels give 12-pixel modules, 252 pixels used and an offset of 4. When the side is smaller
// than the module count, the size stays at 1 and the offset at 0, so the symbol runs past the
// right and bottom edges and the callers that paint pixels have to cut it off.
SymbolLayout layoutSymbol(int modules, int side)
{
    const int moduleSize = std::max(1, side / modules);
    return {moduleSize, std::max(0, (side - moduleSize * modules) / 2)};
}

// A colour as the 32-bit word one pixel of `format` holds (ARGB32 or RGBA8888).
quint32 pixelOf(const QColor& color, QImage::Format format)
{
    const QRgb argb = color.rgba();
    // ARGB32 is defined as a native 32-bit word, the same layout as QRgb, so it needs no
    // conversion.
    if (format == QImage::Format_ARGB32) {
        return argb;
    }
    // RGBA8888 is defined by the order of its bytes in memory, so the word is assembled by copying
    // bytes; shifting would give a different order on big-endian machines.
    const uchar bytes[4] = {uchar(qRed(argb)), uchar(qGreen(argb)), uchar(qBlue(argb)), uchar(qAlpha(argb))};
    quint32 word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// The painter's picture without the painter, for opaque colours: there "over" is a plain copy, so
// every pixel is the background's or, on a dark module, the foreground's. Rows of one module row
// are equal, so each is filled once and copied.
QImage fillOpaquePicture(const QrModules& code, const QrGeometry& g, int size, const QColor& foregroundColor,
                         const QColor& backgroundColor, QImage::Format format)
{
    const SymbolLayout at = layoutSymbol(code.width, g.symbolSide);
    const quint32 foreground = pixelOf(foregroundColor, format);
    QImage picture(size, size, format);
    {
        const quint32 background = pixelOf(backgroundColor, format);
        for (int y = 0; y < size; ++y) {
            auto* row = reinterpret_cast<quint32*>(picture.scanLine(y));
            std::fill(row, row + size, background);
        }
    }
    const int origin = g.margin + at.offset;
    // The symbol image is clipped to its own s × s square and then to the picture.
    const int clipEnd = std::min(size, g.margin + g.symbolSide);
    // The clip matters for tiny pictures. At size 15 the margin is 5 and the symbol side 5, so 21
    // modules of 1 pixel start at 5 and would end at 26; clipEnd is 10, and only the first five
    // columns and rows are drawn.
    const auto clip = [&](int from, int to) { return std::pair{std::max(from, g.margin), std::min(to, clipEnd)}; };
    for (int my = 0; my < code.width; ++my) {
        const auto [top, bottom] = clip(origin + my * at.moduleSize, origin + (my + 1) * at.moduleSize);
        // A module row wholly past the clip comes out with top at or beyond bottom. It has to be
        // skipped before scanLine, since top may then lie below the last row of the picture.
        if (top >= bottom) {
            continue;
        }
        // The picture's buffer is not shared, so the later scanLine calls do not reallocate it and
        // this pointer stays valid for the copies below.
        auto* row = reinterpret_cast<quint32*>(picture.scanLine(top));
        for (int mx = 0; mx < code.width; ++mx) {
            if (!code.isDark(mx, my)) {
                continue;
            }
            const auto [left, right] = clip(origin + mx * at.moduleSize, origin + (mx + 1) * at.moduleSize);
            if (left < right) {
                std::fill(row + left, row + right, foreground);
            }
        }
        for (int y = top + 1; y < bottom; ++y) {
            std::copy(row, row + size, reinterpret_cast<quint32*>(picture.scanLine(y)));
        }
    }
    return picture;
}

// Used when a colour is translucent. QPainter drops whatever falls outside the symbol image, which
// gives the same cut as the explicit clip in fillOpaquePicture when modules cannot shrink below 1
// pixel.
QImage paintSymbol(const QString& content, QrLevel level, int side, const QColor& foreground, const QColor& background)
{
    const QrModules code = ImageQrcodeRenderService::encode(content, level);
    const SymbolLayout at = layoutSymbol(code.width, side);
    QImage symbol(side, side, QImage::Format_ARGB32);
    symbol.fill(Qt::transparent);
    QPainter painter(&symbol);
    painter.setPen(Qt::NoPen);
    for (int y = 0; y < code.width; ++y) {
        for (int x = 0; x < code.width; ++x) {
            painter.fillRect(at.offset + x * at.moduleSize, at.offset + y * at.moduleSize, at.moduleSize, at.moduleSize,
                             code.isDark(x, y) ? foreground : background);
        }
    }
    return symbol;
}

QImage readLogo(const QString& logoPath)
{
    const QFileInfo info(logoPath);
    if (!info.exists() || !info.isFile()) {
        throw ArgumentError(tr(QStringLiteral("image_tools.result.logo_missing"), QStringLiteral("Logo 文件不存在")));
    }
    std::optional<QSize> refused;
    const QImage logo = readPictureFile(logoPath, {.allocationLimitMb = kLogoAllocationLimitMb}, &refused);
    // Tested before isNull, so that an oversized logo is reported with its dimensions and not as
    // an unreadable file.
    if (refused) {
        throw FormatError(frameTooLargeText(*refused));
    }
    if (logo.isNull()) {
        throw FormatError(tr(QStringLiteral("image_tools.result.logo_unreadable"), QStringLiteral("无法解析 Logo 图片")));
    }
    return logo;
}

// The two-corner form of QRect includes both corners, so the side is logoSide + 2 × pad + 1: for a
// 400-pixel picture with ratio 0.2 it runs from 154 to 246, 93 pixels. Intersecting with the
// picture keeps the rectangle valid for the SVG as well, where no painter would clip it.
QRect padRect(const QrGeometry& g, int size)
{
    return QRect(QPoint(g.logoX - g.pad, g.logoY - g.pad), QPoint(g.logoX + g.logoSide + g.pad, g.logoY + g.logoSide + g.pad))
        .intersected(QRect(0, 0, size, size));
}

// The logo is stretched to a square whatever its proportions. Converting to ARGB32 first gives the
// smooth scaling full colour and alpha to interpolate, also for palette images.
QImage scaledLogo(const QString& logoPath, const QrGeometry& g)
{
    return readLogo(logoPath)
        .convertToFormat(QImage::Format_ARGB32)
        .scaled(g.logoSide, g.logoSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// HexRgb carries no alpha, so translucency goes into its own attribute: alpha 128 gives
// fill-opacity 0.502. Opaque colours omit it.
QString svgColor(const QColor& color)
{
    QString text = QStringLiteral("fill=\"%1\"").arg(color.name(QColor::HexRgb));
    if (color.alpha() < 255) {
        text += QStringLiteral(" fill-opacity=\"%1\"").arg(color.alphaF(), 0, 'g', 4);
    }
    return text;
}

// Recomputes the geometry from the picture's width, which gives the caller's values because the
// picture is square and the ratio is the same. The pad goes down first, so transparent parts of
// the logo show white and not modules.
void compositeLogo(QImage& picture, const QString& logoPath, double ratio)
{
    const QrGeometry g = QrGeometry::of(picture.width(), ratio);
    const QImage logo = scaledLogo(logoPath, g);
    QPainter painter(&picture);
    painter.fillRect(padRect(g, picture.width()), Qt::white);
    painter.drawImage(g.logoX, g.logoY, logo);
}

}  // namespace

// Size must be at least 1, which the render methods check first; a negative size could put the
// bounds of std::clamp in the wrong order. For size 400 and ratio 0.2 the results are margin 20,
// symbol side 360, logo side 80 at position 160, and pad 6.
QrGeometry QrGeometry::of(int size, double logoSizeRatio)
{
    QrGeometry g;
    // The margin is 20 until a third of the size is less: a 30-pixel picture gets 10, leaving 10
    // for the symbol.
    g.margin = std::clamp(kMaxMargin, 0, size / 3);
    g.symbolSide = std::clamp(size - 2 * g.margin, 1, std::max(1, size));
    // The logo never takes more than half the side, whatever ratio is asked for: 0.8 at size 300
    // wants 240 and gets 150. The lower bound keeps at least one pixel for the scaling.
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
    // The logo hides modules in the middle, and level H, the strongest of the four, gives a reader
    // the most redundancy to restore them. The requested level is therefore ignored.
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

bool ImageQrcodeRenderService::isSvg(const QString& format)
{
    return format == QLatin1String("svg");
}

// The text is encoded as UTF-8 in 8-bit mode with an explicit length, so a zero character inside
// it does not end the data. Version 0 lets the library choose the smallest symbol that fits.
QrModules ImageQrcodeRenderService::encode(const QString& content, QrLevel level)
{
    const QByteArray bytes = content.toUtf8();
    // The library allocates the symbol and expects QRcode_free. The smart pointer releases it on
    // every way out, so the modules must be copied before returning.
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(int(bytes.size()), reinterpret_cast<const unsigned char*>(bytes.constData()), 0,
                          encoderLevel(level)),
        &QRcode_free);
    if (!code) {
        throw StateError(tr(QStringLiteral("image_tools.result.qrcode_render_failed"), QStringLiteral("二维码渲染失败")));
    }
    QrModules modules;
    modules.width = code->width;
    modules.dark.resize(qsizetype(code->width) * code->width);
    for (qsizetype i = 0; i < modules.dark.size(); ++i) {
        // Only the lowest bit of each byte is the module's colour; the higher bits describe its
        // role in the symbol and would make light modules look dark.
        modules.dark[i] = code->data[i] & 1;
    }
    return modules;
}

// The comparison is case-sensitive: "JPG" matches nothing here and renderNow then produces a PNG.
bool ImageQrcodeRenderService::isJpeg(const QString& format)
{
    return format == QLatin1String("jpg") || format == QLatin1String("jpeg");
}

QImage ImageQrcodeRenderService::renderImage(const QrRenderRequest& request)
{
    return renderPicture(request, QImage::Format_ARGB32);
}

QImage ImageQrcodeRenderService::renderPicture(const QrRenderRequest& request, QImage::Format opaqueFormat)
{
    if (request.content.isEmpty()) {
        throw ArgumentError(tr(QStringLiteral("image_tools.result.content_empty"), QStringLiteral("不能为空")));
    }
    if (request.size < 1) {
        throw ArgumentError(tr(QStringLiteral("image_tools.result.size_not_positive"), QStringLiteral("必须大于 0")));
    }
    const QrGeometry g = QrGeometry::of(request.size, request.logoSizeRatio);
    const QrLevel level = levelFor(request.errorCorrectionLevel, request.logoPath.has_value());
    QImage picture;
    // Both colours have to be opaque for the direct fill. One translucent colour is enough to need
    // real blending, which the painter does.
    if (request.foregroundColor.alpha() == 255 && request.backgroundColor.alpha() == 255) {
        picture = fillOpaquePicture(encode(request.content, level), g, request.size, request.foregroundColor,
                                    request.backgroundColor, request.logoPath ? QImage::Format_ARGB32 : opaqueFormat);
    } else {
        const QImage symbol = paintSymbol(request.content, level, g.symbolSide, request.foregroundColor, request.backgroundColor);
        picture = QImage(request.size, request.size, QImage::Format_ARGB32);
        picture.fill(request.backgroundColor);
        // This painter ends with the block, before compositeLogo opens its own; a paint device
        // accepts only one active painter at a time.
        QPainter painter(&picture);
        painter.drawImage(g.margin, g.margin, symbol);
    }
    if (request.logoPath) {
        compositeLogo(picture, *request.logoPath, request.logoSizeRatio);
    }
    return picture;
}

// Does not pass through renderPicture, so it repeats the same checks and raises the same errors.
// The text is built in memory and returned as UTF-8, matching the encoding named in its first
// line.
QByteArray ImageQrcodeRenderService::renderSvg(const QrRenderRequest& request)
{
    if (request.content.isEmpty()) {
        throw ArgumentError(tr(QStringLiteral("image_tools.result.content_empty"), QStringLiteral("不能为空")));
    }
    if (request.size < 1) {
        throw ArgumentError(tr(QStringLiteral("image_tools.result.size_not_positive"), QStringLiteral("必须大于 0")));
    }
    const int size = request.size;
    const QrGeometry g = QrGeometry::of(size, request.logoSizeRatio);
    const QrModules code = encode(request.content, levelFor(request.errorCorrectionLevel, request.logoPath.has_value()));
    const SymbolLayout at = layoutSymbol(code.width, g.symbolSide);
    // Read before writing anything, so that a bad logo fails like the raster forms.
    const QImage logo = request.logoPath ? scaledLogo(*request.logoPath, g) : QImage();

    QString svg;
    svg += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" version=\"1.1\" width=\"%1\" height=\"%1\""
                          " viewBox=\"0 0 %1 %1\" shape-rendering=\"crispEdges\">\n")
               .arg(size);
    svg += QStringLiteral("<rect x=\"0\" y=\"0\" width=\"%1\" height=\"%1\" %2/>\n").arg(size).arg(svgColor(request.backgroundColor));
    // A run of dark modules on a row is one rectangle; light modules are the background.
    svg += QStringLiteral("<g %1>\n").arg(svgColor(request.foregroundColor));
    const int origin = g.margin + at.offset;
    for (int y = 0; y < code.width; ++y) {
        // No step in the loop header: x moves by one on a light module and jumps to the end of a
        // run on a dark one. At size 300 with 21 modules, the seven dark modules that open the top
        // row become one rectangle at 24, 24, 84 wide and 12 high.
        for (int x = 0; x < code.width;) {
            if (!code.isDark(x, y)) {
                ++x;
                continue;
            }
            int end = x;
            while (end < code.width && code.isDark(end, y)) {
                ++end;
            }
            svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\"/>\n")
                       .arg(origin + x * at.moduleSize)
                       .arg(origin + y * at.moduleSize)
                       .arg((end - x) * at.moduleSize)
                       .arg(at.moduleSize);
            x = end;
        }
    }
    svg += QStringLiteral("</g>\n");
    // The logo is null only when none was requested, because readLogo throws on an unreadable one.
    // Pad and image come after the modules, since SVG paints in document order.
    if (!logo.isNull()) {
        const QRect pad = padRect(g, size);
        svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"#ffffff\"/>\n")
                   .arg(pad.x())
                   .arg(pad.y())
                   .arg(pad.width())
                   .arg(pad.height());
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!logo.save(&buffer, "PNG")) {
            throw StateError(tr(QStringLiteral("image_tools.result.qrcode_render_failed"), QStringLiteral("二维码渲染失败")));
        }
        // xlink:href is the form every SVG reader takes, the older ones included.
        svg += QStringLiteral("<image x=\"%1\" y=\"%2\" width=\"%3\" height=\"%3\" preserveAspectRatio=\"none\""
                              " xlink:href=\"data:image/png;base64,%4\"/>\n")
                   .arg(g.logoX)
                   .arg(g.logoY)
                   .arg(g.logoSide)
                   .arg(QString::fromLatin1(png.toBase64()));
    }
    svg += QStringLiteral("</svg>\n");
    return svg.toUtf8();
}

QByteArray ImageQrcodeRenderService::renderNow(const QrRenderRequest& request)
{
    if (isSvg(request.format)) {
        return renderSvg(request);
    }
    if (!isJpeg(request.format)) {
        // Up-filtered rows: a module's repeated rows become zeros. Qt's writer tries every row
        // filter at the default level, four times the work for a file of about the same size. A
        // code alone is flat blocks on the pixel grid, which png_flat_blocks deflates at a glance;
        // a logo's smooth pixels are left to zlib's search.
        try {
            RasterImage raster;
            // The direct fill already delivers RGBA8888, so the conversion changes nothing there;
            // it is needed for pictures that were painted in ARGB32.
            raster.pixels = renderPicture(request, QImage::Format_RGBA8888).convertToFormat(QImage::Format_RGBA8888);
            return request.logoPath ? writeUpFilteredPng(raster, kPngLevel) : writeFlatBlocksPng(raster);
        } catch (const ImageEncodeError&) {
            throw StateError(tr(QStringLiteral("image_tools.result.qrcode_render_failed"), QStringLiteral("二维码渲染失败")));
        }
    }
    const QImage picture = renderImage(request);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(kQrcodeJpegQuality);
    // JPEG has no alpha channel, so the picture is handed over as RGB32.
    if (!writer.write(picture.convertToFormat(QImage::Format_RGB32))) {
        throw StateError(tr(QStringLiteral("image_tools.result.qrcode_render_failed"), QStringLiteral("二维码渲染失败")));
    }
    return bytes;
}

// Not a coroutine itself, so its parameters are gone once the task is returned; the lambda
// therefore has to capture the request by value.
QCoro::Task<QByteArray> ImageQrcodeRenderService::renderBytes(QrRenderRequest request) const
{
    return runOnWorker([request] { return renderNow(request); });
}

QCoro::Task<QString> ImageQrcodeRenderService::renderFile(QrRenderRequest request, QString outputPath) const
{
    // Rendering is an argument of writeBytes and finishes first, so a failed render never reaches
    // the output path.
    return runOnWorker([request, outputPath] { return SafeOutputFile::writeBytes(outputPath, renderNow(request)); });
}

}  // namespace tolvane
