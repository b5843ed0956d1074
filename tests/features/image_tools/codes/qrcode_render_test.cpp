/*
 * Checks QR pictures from their measurements up to the files written. QrGeometry gives the margin,
 * symbol, logo and pad sizes; renderImage draws the raster picture, and renderNow encodes it as
 * PNG or JPEG or writes SVG. Results are judged against zxing-cpp through decodeQr, against a
 * plain QPainter drawing from paintedPicture, and, for SVG, against the raster form. The last
 * tests cover error texts and the names renderFile picks when a file already exists.
 */
#include "features/image_tools/services/code/image_qrcode_render_service.h"

#include "core/utils/app_errors.h"
#include "testing/coro/wait_for_task.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace tolvane {
namespace {

using namespace Qt::StringLiterals;

// The text zxing-cpp reads from a picture, QR codes only; empty when none.
QString decodeQr(const QImage& picture)
{
    // One byte per pixel is what the Lum view expects. The converted image needs a name of its
    // own, because the view points into it until the read is done. No white is added here: the
    // pictures bring their own margin.
    const QImage gray = picture.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum,
                                int(gray.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    return result.isValid() ? QString::fromStdWString(result.text()) : QString();
}

TEST(QrcodeRenderTest, Geometry)
{
    // The parts fit together: 300 - 2 × 20 = 260 for the symbol, 300 × 0.2 = 60 for the logo, and
    // (300 - 60) / 2 = 120 for its left edge.
    const QrGeometry g = QrGeometry::of(300, 0.2);
    EXPECT_EQ(g.margin, 20);
    EXPECT_EQ(g.symbolSide, 260);
    EXPECT_EQ(g.logoSide, 60);
    EXPECT_EQ(g.logoX, 120);
    EXPECT_EQ(g.pad, 5);
    // The margin is a third of the side, rounded down, and at most 20: 59 gives 19 and leaves 59 -
    // 38 = 21. The logo is rounded and at least one pixel, so 59 × 0.2 = 11.8 gives 12 and ratio 0
    // gives 1; ratio 0.8 is held to half the side, 150. At 300 the pad is 5 for all three ratios,
    // so it follows the picture's side and not the logo's.
    const struct {
        int size;
        double ratio;
        int margin, symbol, logo, pad;
    } cases[] = {
        {1, 0.2, 0, 1, 1, 2},      {2, 0.2, 0, 2, 1, 2},     {30, 0.2, 10, 10, 6, 2},  {59, 0.2, 19, 21, 12, 2},
        {100, 0.2, 20, 60, 20, 2}, {1000, 0.2, 20, 960, 200, 12}, {300, 0.8, 20, 260, 150, 5}, {300, 0, 20, 260, 1, 5},
    };
    for (const auto& c : cases) {
        const QrGeometry r = QrGeometry::of(c.size, c.ratio);
        EXPECT_EQ(r.margin, c.margin) << c.size;
        EXPECT_EQ(r.symbolSide, c.symbol) << c.size;
        EXPECT_EQ(r.logoSide, c.logo) << c.size << " " << c.ratio;
        EXPECT_EQ(r.pad, c.pad) << c.size;
    }
}

TEST(QrcodeRenderTest, LevelsAndFormats)
{
    const std::pair<const char*, QrLevel> levels[] = {{"L", QrLevel::L}, {"M", QrLevel::M}, {"Q", QrLevel::Q},
                                                      {"H", QrLevel::H}, {"l", QrLevel::M}, {"h", QrLevel::M},
                                                      {"x", QrLevel::M}};
    // Only the capital letters are known; anything else, lower case included, means M. With the
    // second argument true the text no longer matters and the level is H.
    for (const auto& [text, level] : levels) {
        EXPECT_EQ(ImageQrcodeRenderService::levelFor(QString::fromLatin1(text), false), level) << text;
        EXPECT_EQ(ImageQrcodeRenderService::levelFor(QString::fromLatin1(text), true), QrLevel::H) << text;
    }
    EXPECT_TRUE(ImageQrcodeRenderService::isJpeg(u"jpg"_s));
    EXPECT_TRUE(ImageQrcodeRenderService::isJpeg(u"jpeg"_s));
    for (const char* other : {"png", "JPG", ""}) {
        EXPECT_FALSE(ImageQrcodeRenderService::isJpeg(QString::fromLatin1(other))) << other;
    }
    QrRenderRequest request{.content = u"hello"_s, .size = 120, .format = u"jpg"_s};
    EXPECT_TRUE(ImageQrcodeRenderService::renderNow(request).startsWith("\xFF\xD8"));
    // Format names are matched by case as well, so "JPG" is not taken for JPEG and falls through
    // to PNG.
    request.format = u"JPG"_s;
    EXPECT_TRUE(ImageQrcodeRenderService::renderNow(request).startsWith("\x89PNG"));
}

TEST(QrcodeRenderTest, RendersCodesThatReadBack)
{
    // Blank content must survive as it is, since the renderer does not trim. The other texts cover
    // characters outside ASCII and a code with many modules.
    const QString contents[] = {u"https://example.test/a?b=c"_s, u"   "_s, u"你好，二维码"_s, QString(300, u'x')};
    for (const QString& content : contents) {
        QrRenderRequest request{.content = content, .size = 300};
        const QImage picture = ImageQrcodeRenderService::renderImage(request);
        EXPECT_EQ(picture.size(), QSize(300, 300));
        EXPECT_EQ(picture.pixelColor(5, 5), QColor(Qt::white));
        EXPECT_EQ(decodeQr(picture), content);
    }
}

// What the painter makes of a symbol: modules as rectangles in a transparent s × s square, drawn
// over the background at the margin.
QImage paintedPicture(const QrRenderRequest& request)
{
    const QrGeometry g = QrGeometry::of(request.size, request.logoSizeRatio);
    const QrModules code = ImageQrcodeRenderService::encode(
        request.content, ImageQrcodeRenderService::levelFor(request.errorCorrectionLevel, false));
    // Modules are whole pixels and at least one wide, and the remainder is split around them: 33
    // modules in 260 pixels are 7 wide, take 231 and start at 14. In a square of 10 even the
    // smallest code, 21 modules, overflows; the offset then stays at 0 and the painter clips the
    // rest.
    const int moduleSize = std::max(1, g.symbolSide / code.width);
    const int offset = std::max(0, (g.symbolSide - moduleSize * code.width) / 2);
    QImage symbol(g.symbolSide, g.symbolSide, QImage::Format_ARGB32);
    symbol.fill(Qt::transparent);
    QPainter painter(&symbol);
    painter.setPen(Qt::NoPen);
    for (int y = 0; y < code.width; ++y) {
        for (int x = 0; x < code.width; ++x) {
            // Light modules are painted too, which shows once the background is translucent: it is
            // then laid over the same colour in the picture, so alpha 64 becomes about 112 there
            // while the margin stays at 64.
            painter.fillRect(offset + x * moduleSize, offset + y * moduleSize, moduleSize, moduleSize,
                             code.isDark(x, y) ? request.foregroundColor : request.backgroundColor);
        }
    }
    // The painter must let go of the symbol before it can begin on the picture.
    painter.end();
    QImage picture(request.size, request.size, QImage::Format_ARGB32);
    picture.fill(request.backgroundColor);
    painter.begin(&picture);
    painter.drawImage(g.margin, g.margin, symbol);
    return picture;
}

TEST(QrcodeRenderTest, PicturesAndTheirPngsHoldThePaintersPixels)
{
    // Sizes where the modules fill the square, leave a remainder, or overflow a tiny symbol.
    const QrRenderRequest cases[] = {
        {.content = u"https://www.tolvane.test/items/000001?ref=benchxxxxxxxxxxxxxxxxx"_s, .size = 300},
        {.content = u"abc"_s, .size = 1000, .errorCorrectionLevel = u"H"_s, .foregroundColor = QColor(0, 0, 128),
         .backgroundColor = QColor(255, 249, 196)},
        {.content = u"你好，二维码"_s, .size = 97, .errorCorrectionLevel = u"Q"_s},
        {.content = QString(120, u'7'), .size = 30, .errorCorrectionLevel = u"L"_s},
        {.content = u"x"_s, .size = 2},
        {.content = u"semi"_s, .size = 120, .foregroundColor = QColor(0, 0, 0, 128), .backgroundColor = QColor(255, 0, 0, 64)},
    };
    // Size 97 leaves a square of 57 pixels for the symbol, size 30 one of 10 and size 2 one of 2,
    // so the last two hold only the top left corner of their code.
    for (const QrRenderRequest& request : cases) {
        // Both sides are brought to one format, because images in different formats do not compare
        // as equal pixel by pixel.
        const QImage expected = paintedPicture(request).convertToFormat(QImage::Format_RGBA8888);
        EXPECT_EQ(ImageQrcodeRenderService::renderImage(request).convertToFormat(QImage::Format_RGBA8888), expected)
            << request.size;
        const QByteArray png = ImageQrcodeRenderService::renderNow(request);
        QImage decoded;
        ASSERT_TRUE(decoded.loadFromData(png, "PNG")) << request.size;
        // The PNG keeps its alpha channel even when both colours are opaque.
        EXPECT_TRUE(decoded.hasAlphaChannel());
        EXPECT_EQ(decoded.convertToFormat(QImage::Format_RGBA8888), expected) << request.size;
    }
}

TEST(QrcodeRenderTest, LogoSitsOnAWhitePadAndStillReads)
{
    QTemporaryDir dir;
    QImage logo(40, 40, QImage::Format_ARGB32);
    logo.fill(QColor(200, 0, 0));
    const QString logoPath = dir.filePath(u"logo.png"_s);
    ASSERT_TRUE(logo.save(logoPath));
    // Level L can restore only about 7 % of a code, and a logo with its pad hides roughly 70 × 70
    // of 260 × 260 pixels, about as much. Level H, which levelFor gives when its flag is true,
    // leaves far more room.
    QrRenderRequest request{.content = u"https://example.test"_s, .size = 300, .errorCorrectionLevel = u"L"_s,
                            .foregroundColor = QColor(0, 0, 128), .logoPath = logoPath};
    const QImage picture = ImageQrcodeRenderService::renderImage(request);
    // The logo starts at 120 and the pad is 5 wide, so 115 is where the pad begins; 150 is the
    // middle of the logo.
    EXPECT_EQ(picture.pixelColor(115, 115), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(185, 185), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(150, 150), QColor(200, 0, 0));
    EXPECT_EQ(decodeQr(picture), u"https://example.test"_s);
}

TEST(QrcodeRenderTest, SvgDrawsTheSamePictureWithTheLogoEmbedded)
{
    QTemporaryDir dir;
    QImage logo(40, 40, QImage::Format_ARGB32);
    logo.fill(QColor(200, 0, 0));
    const QString logoPath = dir.filePath(u"logo.png"_s);
    ASSERT_TRUE(logo.save(logoPath));
    QrRenderRequest request{.content = u"https://example.test/svg"_s, .size = 300, .foregroundColor = QColor(0, 0, 128),
                            .backgroundColor = QColor(255, 249, 196), .logoPath = logoPath, .format = u"svg"_s};
    const QByteArray svg = ImageQrcodeRenderService::renderNow(request);
    EXPECT_TRUE(svg.startsWith("<?xml"));
    EXPECT_TRUE(svg.contains("xlink:href=\"data:image/png;base64,"));
    // The logo may appear only as base64 text; raw PNG bytes would break the XML.
    EXPECT_FALSE(svg.contains("\x89PNG"));

    QSvgRenderer renderer(svg);
    ASSERT_TRUE(renderer.isValid());
    // Drawn at the SVG's own 300 pixels, so pixels can be compared one to one. The canvas starts
    // transparent, so the SVG has to paint its background itself.
    QImage drawn(300, 300, QImage::Format_ARGB32);
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    renderer.render(&painter);
    painter.end();
    const QImage raster = ImageQrcodeRenderService::renderImage(request);
    // Modules, margin and pad land on the same pixels as in the raster form.
    int differing = 0;
    for (int y = 0; y < 300; ++y) {
        for (int x = 0; x < 300; ++x) {
            // The logo's 60 × 60 square is left out of the count, as the SVG renderer scales the
            // embedded image itself; its centre is checked below instead.
            const bool inLogo = x >= 120 && x < 180 && y >= 120 && y < 180;
            differing += !inLogo && drawn.pixel(x, y) != raster.pixel(x, y);
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(drawn.pixelColor(150, 150), QColor(200, 0, 0));
    EXPECT_EQ(decodeQr(drawn), u"https://example.test/svg"_s);

    request.logoPath = dir.filePath(u"missing.png"_s);
    EXPECT_THROW(ImageQrcodeRenderService::renderNow(request), ArgumentError);
    const QString written = testing::waitForTask(
        ImageQrcodeRenderService::instance().renderFile({.content = u"x"_s, .format = u"svg"_s}, dir.filePath(u"c.svg"_s)));
    // Opens the path that renderFile returned, which need not be the one asked for.
    QFile file(written);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("<svg"));
}

TEST(QrcodeRenderTest, Failures)
{
    QTemporaryDir dir;
    QFile notAnImage(dir.filePath(u"logo.png"_s));
    ASSERT_TRUE(notAnImage.open(QIODevice::WriteOnly));
    notAnImage.write("not an image");
    notAnImage.close();
    const auto messageOf = [](const QrRenderRequest& request) {
        try {
            ImageQrcodeRenderService::renderNow(request);
        } catch (const AppError& error) {
            return error.message();
        }
        // An empty text means nothing was thrown, so each expected message also proves that the
        // call failed.
        return QString();
    };
    // Both values are wrong here, and the message shows that content is checked before size.
    EXPECT_EQ(messageOf({.content = QString(), .size = 0}), u"不能为空"_s);
    EXPECT_EQ(messageOf({.content = u"a"_s, .size = 0}), u"必须大于 0"_s);
    EXPECT_EQ(messageOf({.content = u"a"_s, .logoPath = dir.filePath(u"missing.png"_s)}), u"Logo 文件不存在"_s);
    EXPECT_EQ(messageOf({.content = u"a"_s, .logoPath = dir.path()}), u"Logo 文件不存在"_s);
    EXPECT_EQ(messageOf({.content = u"a"_s, .logoPath = notAnImage.fileName()}), u"无法解析 Logo 图片"_s);
    // 8000 letters are more than the largest QR code holds at any level; at H it takes 1273 bytes.
    EXPECT_EQ(messageOf({.content = QString(8000, u'x'), .errorCorrectionLevel = u"H"_s}), u"二维码渲染失败"_s);
}

TEST(QrcodeRenderTest, RenderFileNeverReplaces)
{
    QTemporaryDir dir;
    // The folder "out" does not exist yet, so the first call has to create it.
    const QString wanted = dir.filePath(u"out/code.png"_s);
    const QrRenderRequest request{.content = u"abc"_s, .size = 100};
    const auto& service = ImageQrcodeRenderService::instance();
    EXPECT_EQ(testing::waitForTask(service.renderFile(request, wanted)), wanted);
    // The calls depend on their order: each finds the files of those before it and takes the next
    // free number, placed before the extension.
    EXPECT_EQ(testing::waitForTask(service.renderFile(request, wanted)), dir.filePath(u"out/code_1.png"_s));
    EXPECT_EQ(testing::waitForTask(service.renderFile(request, wanted)), dir.filePath(u"out/code_2.png"_s));
    EXPECT_EQ(decodeQr(QImage(dir.filePath(u"out/code_2.png"_s))), u"abc"_s);
    const QByteArray bytes = testing::waitForTask(service.renderBytes(request));
    EXPECT_TRUE(bytes.startsWith("\x89PNG"));
}

}  // namespace
}  // namespace tolvane
