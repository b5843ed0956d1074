/*
 * Turns a barcode request into image bytes in three stages. layoutBars has ZXing encode the
 * content and joins neighbouring dark modules into bars, renderImage paints these and the optional
 * text on a canvas, and renderBarcode compresses the canvas. Content the encoder refuses leaves
 * the first stage as a FormatError, and a failed compression leaves the last as a StateError.
 */
#include "features/image_tools/services/code/image_barcode_service.h"

#include "core/i18n/tr.h"
#include "core/utils/app_errors.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QImageWriter>
#include <QPainter>

#include <ZXing/BarcodeFormat.h>
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tolvane {

namespace {

// Kept high because JPEG smears hard edges, and a barcode is read by where its edges lie.
constexpr int kJpegQuality = 95;

// The encoder words its refusals in English whatever the language, and every one of them means
// the content does not fit the type: the message keeps its words, the shown text is the tables'.
FormatError refusedContent(const QString& encoderText)
{
    return FormatError(QStringLiteral("barcode content refused: ") + encoderText,
                       ErrorShownText{QStringLiteral("image_tools.barcode.invalid_content"),
                                      QStringLiteral("输入内容格式不正确\n请检查是否符合所选条形码类型的要求"),
                                      {}});
}

ZXing::BarcodeFormat encoderFormat(BarcodeSymbology symbology)
{
    // Without a default label, a compiler can warn when a symbology is added to the enum but not
    // here.
    switch (symbology) {
    case BarcodeSymbology::code39: return ZXing::BarcodeFormat::Code39;
    case BarcodeSymbology::ean13: return ZXing::BarcodeFormat::EAN13;
    case BarcodeSymbology::ean8: return ZXing::BarcodeFormat::EAN8;
    case BarcodeSymbology::upcA: return ZXing::BarcodeFormat::UPCA;
    case BarcodeSymbology::upcE: return ZXing::BarcodeFormat::UPCE;
    case BarcodeSymbology::itf: return ZXing::BarcodeFormat::ITF;
    case BarcodeSymbology::code93: return ZXing::BarcodeFormat::Code93;
    case BarcodeSymbology::code128: break;
    }
    return ZXing::BarcodeFormat::Code128;
}

// 0.5 gives 127.5 and so 128; 1.2 gives 306, which is clamped to 255.
int channel(double fraction)
{
    return std::clamp(int(std::round(fraction * 255)), 0, 255);
}

}  // namespace

const ImageBarcodeService& ImageBarcodeService::instance()
{
    // Built on the first call; C++ makes the initialisation of a local static safe across threads.
    static const ImageBarcodeService service;
    return service;
}

const QList<BarcodeType>& ImageBarcodeService::types()
{
    // The first field of each row is the key a request carries in `type`. After a change to it,
    // requests with the old key match no row and are drawn as Code 128 without an error.
    static const QList<BarcodeType> table = {
        {"Code128", "Code 128", BarcodeSymbology::code128, "image_tools.barcode.desc_code128", "Code 128: 支持完整ASCII字符",
         "image_tools.barcode.hint_code128", "输入字母、数字或符号", "1234567890"},
        {"Code39", "Code 39", BarcodeSymbology::code39, "image_tools.barcode.desc_code39", "Code 39: 支持大写字母和数字",
         "image_tools.barcode.hint_code128", "输入字母、数字或符号", "1234567890"},
        {"EAN13", "EAN-13", BarcodeSymbology::ean13, "image_tools.barcode.desc_ean13", "EAN-13: 13位数字，常用于商品",
         "image_tools.barcode.hint_ean13", "输入12或13位数字", "5901234123457"},
        {"EAN8", "EAN-8", BarcodeSymbology::ean8, "image_tools.barcode.desc_ean8", "EAN-8: 8位数字，用于小型商品",
         "image_tools.barcode.hint_ean8", "输入7或8位数字", "96385074"},
        {"UPCA", "UPC-A", BarcodeSymbology::upcA, "image_tools.barcode.desc_upca", "UPC-A: 12位数字，北美商品条码",
         "image_tools.barcode.hint_upca", "输入11或12位数字", "012345678905"},
        {"UPCE", "UPC-E", BarcodeSymbology::upcE, "image_tools.barcode.desc_upce", "UPC-E: 6-8位数字，压缩版UPC",
         "image_tools.barcode.hint_upce", "输入6-8位数字", "01234565"},
        {"ITF", "ITF", BarcodeSymbology::itf, "image_tools.barcode.desc_itf", "ITF: 交叉25码，必须偶数位",
         "image_tools.barcode.hint_itf", "输入偶数位数字", "1234567890"},
        {"Code93", "Code 93", BarcodeSymbology::code93, "image_tools.barcode.desc_code93", "Code 93: 高密度条码",
         "image_tools.barcode.hint_code128", "输入字母、数字或符号", "1234567890"},
    };
    return table;
}

BarcodeSymbology ImageBarcodeService::barcodeForType(const QString& type)
{
    for (const BarcodeType& entry : types()) {
        // The match is exact and heeds case: "ean13" is not "EAN13" and falls through to Code 128.
        if (type == QLatin1String(entry.value)) {
            return entry.symbology;
        }
    }
    return BarcodeSymbology::code128;
}

QColor ImageBarcodeService::toImageColor(double red, double green, double blue, double alpha)
{
    return QColor(channel(red), channel(green), channel(blue), channel(alpha));
}

QList<BarcodeBar> ImageBarcodeService::layoutBars(const QString& content, BarcodeSymbology symbology, double width)
{
    ZXing::BitMatrix modules;
    // Translates the library's exceptions here, so callers need to handle only FormatError for
    // refused content.
    try {
        // Width 0 and no quiet zone: one matrix column per module.
        modules = ZXing::MultiFormatWriter(encoderFormat(symbology)).setMargin(0).encode(content.toStdWString(), 0, 1);
    } catch (const std::exception& error) {
        throw refusedContent(QString::fromUtf8(error.what()));
    }
    const int count = modules.width();
    // Also guards the division below.
    if (count <= 0) {
        throw refusedContent(QStringLiteral("no modules"));
    }
    // Stays fractional: the 67 modules of an EAN-8 over 300 pixels are about 4.48 each. Rounding
    // it here would add up to a large drift by the last bar.
    const double module = width / count;
    QList<BarcodeBar> bars;
    // The loop has no step of its own: a light module advances by one, a dark run jumps to its
    // end. Modules 1 1 0 1 give two bars, one at 0 two modules wide and one at 3 one module wide.
    for (int x = 0; x < count;) {
        if (!modules.get(x, 0)) {
            ++x;
            continue;
        }
        int end = x;
        while (end < count && modules.get(end, 0)) {
            ++end;
        }
        bars.append({x * module, (end - x) * module});
        x = end;
    }
    return bars;
}

QImage ImageBarcodeService::renderImage(const BarcodeRequest& request)
{
    // Comes first so that refused content throws before a canvas is allocated.
    const QList<BarcodeBar> bars = layoutBars(request.content, barcodeForType(request.type), request.width);
    // At least one pixel each way, because a QImage of zero size is null and cannot be painted on.
    const int width = std::max(1, request.width);
    const int height = std::max(1, request.height);
    const auto convert = [](const QColor& color) {
        return toImageColor(color.redF(), color.greenF(), color.blueF(), color.alphaF());
    };
    const QColor background = convert(request.backgroundColor);
    const QColor bar = convert(request.foregroundColor);
    // The text strip is added below the requested height and does not shorten the bars: 300 by 100
    // with text gives a canvas of 300 by 126.
    QImage canvas(width, height + (request.showText ? kTextStrip : 0), QImage::Format_RGB888);
    canvas.fill(background);
    QPainter painter(&canvas);
    painter.setPen(Qt::NoPen);
    // Edges go to the nearest pixel. Taking floor and ceil would widen every bar by up to two
    // pixels and, at a few pixels per module, leave codes no reader takes.
    for (const BarcodeBar& b : bars) {
        // Both edges are rounded from their own positions, so errors do not add up along the code.
        // The second EAN-8 bar at width 300 runs from 8.96 to 13.43, becomes 9 to 13 and fills
        // pixels 9 to 12.
        const int x1 = std::clamp(int(std::round(b.left)), 0, width - 1);
        const int y1 = 0;
        const int x2 = std::clamp(int(std::round(b.left + b.width)), 0, width);
        const int y2 = height;
        // A QRect made from two points includes its bottom right corner, hence the minus one on
        // both ends.
        painter.fillRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)), bar);
    }
    if (request.showText) {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(kTextPixelSize);
        // Without smoothing, the glyphs are drawn in the bar colour alone, with no shades between
        // it and the background.
        font.setStyleStrategy(QFont::NoAntialias);
        painter.setFont(font);
        painter.setPen(bar);
        const QFontMetrics metrics(font);
        // Measured with the font that is drawn, so the text stays centred even where Qt
        // substitutes another family.
        const int textWidth = metrics.horizontalAdvance(request.content);
        // drawText takes the baseline, so the ascent is added to bring the top of the text to the
        // gap below the bars. Text wider than the canvas starts at a negative x and is cut at both
        // ends.
        painter.drawText(QPoint((width - textWidth) / 2, height + kTextGap + metrics.ascent()), request.content);
    }
    painter.end();
    return canvas;
}

QByteArray ImageBarcodeService::renderBarcode(const BarcodeRequest& request) const
{
    const QImage canvas = renderImage(request);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const bool jpeg = request.format == QLatin1String("jpg") || request.format == QLatin1String("jpeg");
    QImageWriter writer(&buffer, jpeg ? "jpeg" : "png");
    // Left unset for PNG, where Qt takes the quality as a compression level and not as a loss of
    // detail.
    if (jpeg) {
        writer.setQuality(kJpegQuality);
    }
    if (!writer.write(canvas)) {
        throw StateError(tr(QStringLiteral("image_tools.result.barcode_encode_failed"), QStringLiteral("条形码编码失败")));
    }
    // QBuffer writes straight into `bytes`, so nothing has to be flushed first.
    return bytes;
}

}  // namespace tolvane
