#pragma once

// Draws a linear barcode: the encoder's bars laid over `width` × `height` (edges at the nearest
// pixel, so that bars and spaces keep their widths), on an RGB canvas that is 26 rows taller when the
// text is shown under the bars (14-px Liberation Sans, top at height + 6, centred), encoded as
// JPEG (quality 95) for exactly "jpg" or "jpeg" and as PNG otherwise.
//
//   const QByteArray png = ImageBarcodeService::instance().renderBarcode({.content = "96385074", .type = "EAN8"});

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QString>

namespace tolvane {

enum class BarcodeSymbology { code128, code39, ean13, ean8, upcA, upcE, itf, code93 };

struct BarcodeType {
    const char* value;
    const char* label;
    BarcodeSymbology symbology;
    const char* descriptionKey;
    const char* description;
    const char* hintKey;
    const char* hint;
    const char* defaultContent;
};

struct BarcodeRequest {
    QString content;
    QString type = QStringLiteral("Code128");
    int width = 300;
    int height = 100;
    QColor foregroundColor = Qt::black;
    QColor backgroundColor = Qt::white;
    bool showText = true;
    QString format = QStringLiteral("png");
};

// One dark bar in the layout box, in real pixels.
struct BarcodeBar {
    double left = 0;
    double width = 0;
};

class ImageBarcodeService {
public:
    static constexpr int kTextStrip = 26;
    static constexpr int kTextGap = 6;
    static constexpr int kTextPixelSize = 14;

    static const ImageBarcodeService& instance();

    // The eight types in the order they are offered.
    static const QList<BarcodeType>& types();
    // Code 128 for a value not in the table.
    static BarcodeSymbology barcodeForType(const QString& type);
    // Fractions 0..1 to 8-bit channels, rounded half away from zero and clamped.
    static QColor toImageColor(double red, double green, double blue, double alpha);

    // The dark bars of the content laid over a box `width` wide. Throws FormatError when the
    // content does not fit the symbology: a screen says so in the tables' words, the log gets
    // the encoder's own.
    static QList<BarcodeBar> layoutBars(const QString& content, BarcodeSymbology symbology, double width);
    // The canvas before encoding (RGB888). Throws as layoutBars.
    static QImage renderImage(const BarcodeRequest& request);
    // The encoded bytes; runs on the calling thread.
    QByteArray renderBarcode(const BarcodeRequest& request) const;
};

}  // namespace tolvane
