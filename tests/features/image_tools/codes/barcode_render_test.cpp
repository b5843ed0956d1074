/*
 * Checks drawn barcodes two ways: by reading them back with zxing-cpp and by looking at single
 * pixels. A request goes through the service's renderImage, and readBars hands the bar rows of the
 * result to the reader. Pixel positions are compared with what layoutBars gives for the same
 * content and width. Encoded pictures are told apart by their leading bytes, and refused content
 * by the exception it raises.
 */
#include "features/image_tools/services/code/image_barcode_service.h"

#include "core/utils/app_errors.h"
#include "testing/themed_placement/themed_placement.h"

#include <QImage>
#include <QPainter>

#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>

#include <cmath>

namespace tolvane {
namespace {

using namespace Qt::StringLiterals;

// What zxing-cpp reads from the bar area, given a quiet zone, for one format; empty when nothing.
QString readBars(const QImage& canvas, int barHeight, ZXing::BarcodeFormat format)
{
    // White is added around the bars, 40 pixels left and right and 20 above and below. Only the
    // top barHeight rows are copied, so the printed text never reaches the reader.
    QImage padded(canvas.width() + 80, barHeight + 40, QImage::Format_Grayscale8);
    padded.fill(Qt::white);
    QPainter painter(&padded);
    painter.drawImage(QPoint(40, 20), canvas, QRect(0, 0, canvas.width(), barHeight));
    painter.end();
    // QImage pads each row to a multiple of four bytes, so the stride has to be passed: a 450
    // canvas gives 530 pixels in rows of 532 bytes. The view only points at the pixels, so padded
    // must outlive the read.
    const ZXing::ImageView view(padded.constBits(), padded.width(), padded.height(), ZXing::ImageFormat::Lum,
                                int(padded.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(format);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    return result.isValid() ? QString::fromStdWString(result.text()) : QString();
}

TEST(BarcodeRenderTest, EveryTypeDrawsItsDefaultContentThatReadsBack)
{
    // Order matters: entry i is compared with types().at(i), and its format is the only one the
    // reader may accept.
    const std::pair<const char*, ZXing::BarcodeFormat> formats[] = {
        {"Code128", ZXing::BarcodeFormat::Code128}, {"Code39", ZXing::BarcodeFormat::Code39},
        {"EAN13", ZXing::BarcodeFormat::EAN13},     {"EAN8", ZXing::BarcodeFormat::EAN8},
        {"UPCA", ZXing::BarcodeFormat::UPCA},       {"UPCE", ZXing::BarcodeFormat::UPCE},
        {"ITF", ZXing::BarcodeFormat::ITF},         {"Code93", ZXing::BarcodeFormat::Code93},
    };
    ASSERT_EQ(ImageBarcodeService::types().size(), 8);
    for (int i = 0; i < 8; ++i) {
        const BarcodeType& type = ImageBarcodeService::types().at(i);
        EXPECT_STREQ(type.value, formats[i].first);
        for (const int width : {300, 450, 600}) {
            if (type.symbology == BarcodeSymbology::code39 && width == 300) {
                continue;  // 155 modules: narrow bars under two pixels are past what a reader resolves
            }
            const BarcodeRequest request{.content = QString::fromLatin1(type.defaultContent),
                                         .type = QString::fromLatin1(type.value), .width = width};
            const QImage canvas = ImageBarcodeService::renderImage(request);
            // With no height given, 100 rows of bars and 26 rows for the gap and text make 126.
            EXPECT_EQ(canvas.size(), QSize(width, 126)) << type.value;
            EXPECT_EQ(canvas.format(), QImage::Format_RGB888);
            EXPECT_EQ(readBars(canvas, 100, formats[i].second), QString::fromLatin1(type.defaultContent))
                << type.value << " " << width;
        }
    }
    // Type names match exactly: an unknown name and a known one in the wrong case both fall back
    // to Code 128.
    EXPECT_EQ(ImageBarcodeService::barcodeForType(u"QR"_s), BarcodeSymbology::code128);
    EXPECT_EQ(ImageBarcodeService::barcodeForType(u"code39"_s), BarcodeSymbology::code128);
}

TEST(BarcodeRenderTest, BarsKeepTheirWidthsAndTheTextSitsBelowTheGap)
{
    const BarcodeRequest request{.content = u"1234567890"_s, .width = 301, .height = 60,
                                 .foregroundColor = QColor(0, 0, 128), .backgroundColor = QColor(255, 249, 196)};
    const QImage canvas = ImageBarcodeService::renderImage(request);
    ASSERT_EQ(canvas.size(), QSize(301, 86));
    const QList<BarcodeBar> bars = ImageBarcodeService::layoutBars(request.content, BarcodeSymbology::code128, 301);
    ASSERT_FALSE(bars.isEmpty());
    // Edges round to the nearest pixel: bars and spaces tile the row, none grows into its neighbour.
    int expectedInk = 0;
    for (const BarcodeBar& bar : bars) {
        // Both edges are rounded, not the width: a bar at 10.4 that is 3.3 wide runs from 10 to 14
        // and covers four pixels, where rounding the width would give three.
        const int first = int(std::round(bar.left));
        const int end = int(std::round(bar.left + bar.width));
        expectedInk += end - first;
        for (const int row : {0, 59}) {
            EXPECT_EQ(canvas.pixelColor(first, row), QColor(0, 0, 128)) << bar.left;
            EXPECT_EQ(canvas.pixelColor(end - 1, row), QColor(0, 0, 128)) << bar.left;
        }
    }
    int ink = 0;
    for (int x = 0; x < 301; ++x) {
        ink += canvas.pixelColor(x, 30) == QColor(0, 0, 128);
    }
    // Equal counts mean that no foreground pixel lies outside the expected bars.
    EXPECT_EQ(ink, expectedInk);
    int inGap = 0;
    int inText = 0;
    for (int y = 60; y < 86; ++y) {
        for (int x = 0; x < 301; ++x) {
            // Anything that differs from the background counts, so blended glyph edges do too.
            // Rows 60 to 65 are the gap, 66 to 85 the text.
            const bool ink = canvas.pixelColor(x, y) != QColor(255, 249, 196);
            (y < 66 ? inGap : inText) += ink;
        }
    }
    EXPECT_EQ(inGap, 0);
    EXPECT_GT(inText, 40);

    EXPECT_TRUE(test::saveTestScreenshot(canvas, u"barcode_code128.png"_s));

    const QImage bare = ImageBarcodeService::renderImage({.content = u"1234567890"_s, .showText = false});
    EXPECT_EQ(bare.size(), QSize(300, 100));
}

TEST(BarcodeRenderTest, FormatsColoursAndRefusedContent)
{
    const auto& service = ImageBarcodeService::instance();
    EXPECT_TRUE(service.renderBarcode({.content = u"42"_s, .format = u"jpg"_s}).startsWith("\xFF\xD8"));
    EXPECT_TRUE(service.renderBarcode({.content = u"42"_s, .format = u"jpeg"_s}).startsWith("\xFF\xD8"));
    EXPECT_TRUE(service.renderBarcode({.content = u"42"_s, .format = u"JPG"_s}).startsWith("\x89PNG"));
    EXPECT_TRUE(service.renderBarcode({.content = u"42"_s, .format = u"png"_s}).startsWith("\x89PNG"));

    // Fractions are clamped, then rounded: 0.498 × 255 is 126.99 and must give 127, which
    // truncation would miss.
    const std::tuple<double, int> channels[] = {{0, 0}, {1, 255}, {0.5, 128}, {0.498, 127}, {-0.2, 0}, {1.3, 255}};
    for (const auto& [fraction, value] : channels) {
        const QColor color = ImageBarcodeService::toImageColor(fraction, fraction, fraction, fraction);
        EXPECT_EQ(color.red(), value) << fraction;
        EXPECT_EQ(color.alpha(), value) << fraction;
    }

    const std::pair<const char*, const char*> refused[] = {{"EAN13", "abc"}, {"EAN8", "123"}, {"ITF", "123"}, {"UPCA", "12"}};
    for (const auto& [type, content] : refused) {
        try {
            ImageBarcodeService::renderImage({.content = QString::fromLatin1(content), .type = QString::fromLatin1(type)});
            // Reached only when nothing was thrown; without it, accepted content would pass
            // unnoticed.
            ADD_FAILURE() << type << " took " << content;
        } catch (const FormatError& error) {
            EXPECT_FALSE(error.message().isEmpty()) << type;
        }
    }
}

}  // namespace
}  // namespace tolvane
