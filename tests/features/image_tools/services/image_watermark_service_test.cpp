/*
 * Runs the text and image watermark service on small pictures written to a temporary folder, then
 * decodes the output files and checks their pixels, names and error messages. The helpers make a
 * one-colour input and a ready set of text options, and a test changes just the options it is
 * about. Calls return tasks, which are waited for before the result is read. Failure tests also
 * list the folder, because a refused or failed call must leave nothing behind but the inputs.
 */
#include "core/image_codec/raster/raster_image.h"
#include "features/image_tools/services/watermark/image_watermark_service.h"

#include "tests/core/image_codec/image_samples.h"
#include "testing/coro/wait_for_task.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::encodedAs;
using test::writeFile;
using tolvane::testing::waitForTask;

class ImageWatermarkServiceTest : public ::testing::Test {
protected:
    QString plainImage(const QString& name, QColor colour, int width = 200, int height = 100)
    {
        // The format has no alpha channel, so the input is opaque and the output can be expected
        // to keep three channels.
        QImage image(width, height, QImage::Format_RGB888);
        image.fill(colour);
        const QString path = dir.filePath(name);
        // The encoding follows the name's extension, and a name with neither .jpg nor .webp is
        // written as PNG.
        const char* format = name.endsWith(".jpg") ? "jpeg" : name.endsWith(".webp") ? "webp" : "png";
        EXPECT_TRUE(writeFile(path, encodedAs(image, format)));
        return path;
    }

    // The colour is 0xAARRGGBB, so the default is opaque white. The shadow is off and the position
    // is left at its default, so a test that needs either sets it itself.
    TextWatermarkOptions textOn(const QString& path, quint32 colour = 0xFFFFFFFF)
    {
        TextWatermarkOptions options;
        options.inputPath = path;
        options.text = QStringLiteral("Tolvane 24");
        options.fontSize = 24;
        options.color = colour;
        options.shadow = false;
        options.suffix = QStringLiteral("_watermarked");
        return options;
    }

    // Lists the top folder's files but not its subfolders, sorted by name so that a test can
    // compare the whole list.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir dir;
};

TEST_F(ImageWatermarkServiceTest, TextIsDrawnWithItsOutlineAndWrittenBesideTheInput)
{
    const QString input = plainImage(QStringLiteral("a.png"), QColor(128, 128, 128));
    const ImageWatermarkResult result = waitForTask(ImageWatermarkService::instance().addTextWatermark(textOn(input)));
    ASSERT_TRUE(result.success) << result.error.value_or(QString()).toStdString();
    EXPECT_EQ(*result.outputPath, dir.filePath("a_watermarked.png"));
    const RasterImage out = decodeRasterFile(*result.outputPath);
    EXPECT_EQ(out.channels, 3);
    // The grey input holds neither pure white nor pure black, so finding both proves that the text
    // and its outline were drawn. The whole picture is scanned because where the glyph pixels fall
    // depends on the font.
    bool white = false, black = false;
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            const QColor c = out.pixels.pixelColor(x, y);
            white = white || c == QColor(255, 255, 255);
            black = black || c == QColor(0, 0, 0);
        }
    }
    EXPECT_TRUE(white);  // the text
    EXPECT_TRUE(black);  // its outline
    // Nothing is drawn in the top-left corner: the mark sits bottom right, 20 from the edges.
    EXPECT_EQ(out.pixels.pixelColor(5, 5), QColor(128, 128, 128));
    // The last pixel lies inside the 20-pixel margin, so it keeps the input's grey.
    EXPECT_EQ(out.pixels.pixelColor(199, 99), QColor(128, 128, 128));

    // A second run never replaces the first output, and the input is untouched.
    const ImageWatermarkResult again = waitForTask(ImageWatermarkService::instance().addTextWatermark(textOn(input)));
    EXPECT_EQ(*again.outputPath, dir.filePath("a_watermarked_1.png"));
}

TEST_F(ImageWatermarkServiceTest, ShadowCarriesTheTextAlphaAndChineseTextIsDrawn)
{
    const QString input = plainImage(QStringLiteral("s.png"), QColor(255, 255, 255));
    // The alpha byte 0x80 is 128, about half opaque.
    TextWatermarkOptions options = textOn(input, 0x80FFFFFF);
    options.text = QStringLiteral("I");
    options.shadow = true;
    options.position = WatermarkPosition::topLeft;
    const ImageWatermarkResult shadowed = waitForTask(ImageWatermarkService::instance().addTextWatermark(options));
    ASSERT_TRUE(shadowed.success);
    const RasterImage out = decodeRasterFile(*shadowed.outputPath);
    // Starts at the background's own value, so a mark that darkens nothing fails the check below.
    // The colours involved are white, black and greys, so red alone serves as the brightness.
    int darkest = 255;
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            darkest = std::min(darkest, out.pixels.pixelColor(x, y).red());
        }
    }
    // Black at alpha 128 over white leaves about 127, not the 191 of a half-strength shadow.
    EXPECT_LT(darkest, 140);

    options.text = QStringLiteral("版权所有 © 2024");
    options.shadow = false;
    // A suffix of its own gives this run its own file. The top-left position and half-opaque white
    // carry over from the options above.
    options.suffix = QStringLiteral("_cn");
    const ImageWatermarkResult chinese = waitForTask(ImageWatermarkService::instance().addTextWatermark(options));
    ASSERT_TRUE(chinese.success);
    const RasterImage marked = decodeRasterFile(*chinese.outputPath);
    const RasterImage plain = decodeRasterFile(input);
    // White text on a white picture changes no pixel and the shadow is off, so what is counted
    // here is the outline around the glyphs.
    int changed = 0;
    for (int y = 0; y < marked.height(); ++y) {
        for (int x = 0; x < marked.width(); ++x) {
            changed += marked.pixels.pixel(x, y) != plain.pixels.pixel(x, y);
        }
    }
    // Four CJK glyphs of about 24 × 24 pixels, outlined: hundreds of pixels, not a stray few.
    EXPECT_GT(changed, 400);
}

TEST_F(ImageWatermarkServiceTest, AWatermarkThatDrawsNothingFailsAndWritesNothing)
{
    const QString input = plainImage(QStringLiteral("photo.png"), Qt::white);
    TextWatermarkOptions noGlyphs = textOn(input);
    noGlyphs.text = QStringLiteral("\uE000\uE001");  // private use: in no installed face
    const ImageWatermarkResult unseen = waitForTask(ImageWatermarkService::instance().addTextWatermark(noGlyphs));
    EXPECT_FALSE(unseen.success);
    // The error is optional and is compared without being opened, so a missing error fails the
    // test instead of being dereferenced.
    EXPECT_EQ(unseen.error, QStringLiteral("水印文字无法绘制：字体中没有这些字符，或文字完全落在图片之外"));
    EXPECT_EQ(files(), QStringList{"photo.png"});
}

TEST_F(ImageWatermarkServiceTest, ASuffixThatLeavesTheFolderIsRefused)
{
    // The input sits two folders deep so that a suffix climbing upwards would still land inside
    // the temporary folder, where the checks below can see it.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("a/b")));
    const QString input = dir.filePath(QStringLiteral("a/b/photo.png"));
    QImage image(200, 100, QImage::Format_RGB888);
    image.fill(Qt::white);
    ASSERT_TRUE(writeFile(input, encodedAs(image, "png")));
    // Joined to "a/b/photo", the first suffix would resolve to "a/escaped". The second stays in
    // the folder but holds a tab, and is refused too.
    for (const QString& suffix : {QStringLiteral("/../../escaped"), QStringLiteral("_x\ty")}) {
        TextWatermarkOptions options = textOn(input);
        options.suffix = suffix;
        EXPECT_FALSE(waitForTask(ImageWatermarkService::instance().addTextWatermark(options)).success);
    }
    EXPECT_EQ(files(), QStringList());
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("a"))).entryList(QDir::Files), QStringList());
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("a/b"))).entryList(QDir::Files), QStringList{"photo.png"});
}

TEST_F(ImageWatermarkServiceTest, FailuresComeBackAsResultsAndLeaveNoFile)
{
    ImageWatermarkService& service = ImageWatermarkService::instance();
    const ImageWatermarkResult missing = waitForTask(service.addTextWatermark(textOn(dir.filePath("none.png"))));
    EXPECT_FALSE(missing.success);
    EXPECT_EQ(*missing.error, "输入文件不存在: " + dir.filePath("none.png"));

    const QString bad = dir.filePath("bad.jpg");
    ASSERT_TRUE(writeFile(bad, "not an image"));
    const ImageWatermarkResult undecodable = waitForTask(service.addTextWatermark(textOn(bad)));
    EXPECT_EQ(*undecodable.error, "无法解析图片");

    ImageWatermarkOptions image;
    // The four image-mark failures below fix the order of the checks: the input exists, the mark
    // exists, the input decodes, the mark decodes. Both files are missing here, and the input is
    // the one reported.
    image.inputPath = dir.filePath("none.png");
    image.watermarkPath = dir.filePath("no_mark.png");
    EXPECT_EQ(*waitForTask(service.addImageWatermark(image)).error, "输入文件不存在: " + dir.filePath("none.png"));
    image.inputPath = bad;  // exists but cannot be decoded: the missing mark is still reported first
    EXPECT_EQ(*waitForTask(service.addImageWatermark(image)).error, "水印图片不存在: " + dir.filePath("no_mark.png"));
    image.watermarkPath = bad;
    EXPECT_EQ(*waitForTask(service.addImageWatermark(image)).error, "无法解析主图");
    image.inputPath = plainImage(QStringLiteral("ok.png"), Qt::red);
    EXPECT_EQ(*waitForTask(service.addImageWatermark(image)).error, "无法解析水印图片");

    // A write that cannot happen (the output's folder is a file) fails and leaves nothing.
    TextWatermarkOptions blocked = textOn(image.inputPath);
    // The suffix is still set, so this also shows that an explicit output path wins: falling back
    // to the suffix would have written "ok_watermarked.png" and succeeded.
    blocked.outputPath = dir.filePath("ok.png/inside.png");
    const ImageWatermarkResult unwritable = waitForTask(service.addTextWatermark(blocked));
    EXPECT_FALSE(unwritable.success);
    EXPECT_FALSE(unwritable.error->isEmpty());
    EXPECT_EQ(files(), QStringList({"bad.jpg", "ok.png"}));
}

TEST_F(ImageWatermarkServiceTest, ImageMarkIsScaledMadeTranslucentAndPlaced)
{
    const QString input = plainImage(QStringLiteral("photo.webp"), QColor(0, 0, 255), 400, 200);
    const QString mark = plainImage(QStringLiteral("mark.jpg"), QColor(255, 0, 0), 100, 50);
    ImageWatermarkOptions options;
    options.inputPath = input;
    options.watermarkPath = mark;
    options.scale = 0.25;  // 100 × 50 on a 400-wide image
    options.opacity = 0.5;
    options.position = WatermarkPosition::bottomRight;
    options.suffix = QStringLiteral("_watermarked");
    const ImageWatermarkResult result = waitForTask(ImageWatermarkService::instance().addImageWatermark(options));
    ASSERT_TRUE(result.success) << result.error.value_or(QString()).toStdString();
    // A WebP input gets a PNG output.
    EXPECT_EQ(*result.outputPath, dir.filePath("photo_watermarked.png"));
    const RasterImage out = decodeRasterFile(*result.outputPath);
    // The mark covers x 280 to 379 and y 130 to 179, and this is its centre (330, 155).
    const QColor inside = out.pixels.pixelColor(400 - 20 - 50, 200 - 20 - 25);
    // Half of red 255 over blue 255 gives about 128 and 127. The tolerance of 3 covers the loss in
    // the JPEG mark and the WebP input.
    EXPECT_NEAR(inside.red(), 128, 3);
    EXPECT_NEAR(inside.blue(), 127, 3);
    const RasterImage source = decodeRasterFile(input);  // lossy WebP: compare with what it decodes to
    // Pixel (381, 181) lies just past the mark's last one at (379, 179), so it must equal the
    // decoded input exactly.
    EXPECT_EQ(out.pixels.pixelColor(400 - 19, 200 - 19), source.pixels.pixelColor(400 - 19, 200 - 19));
    EXPECT_EQ(out.pixels.pixelColor(10, 10), source.pixels.pixelColor(10, 10));

    // Tiled with a margin beyond the width: nothing is placed, the copy is still written.
    options.position = WatermarkPosition::tile;
    // The first column would start at x = 400, while the image ends at 399.
    options.marginX = 400;
    options.suffix = QStringLiteral("_tile");
    const ImageWatermarkResult tiled = waitForTask(ImageWatermarkService::instance().addImageWatermark(options));
    ASSERT_TRUE(tiled.success);
    EXPECT_EQ(decodeRasterFile(*tiled.outputPath).pixels, decodeRasterFile(input).pixels);
}

TEST_F(ImageWatermarkServiceTest, TiledMarksRepeatWithTheMarginAsSpacing)
{
    const QString input = plainImage(QStringLiteral("t.png"), Qt::white, 100, 40);
    const QString mark = plainImage(QStringLiteral("m.png"), Qt::black, 10, 10);
    ImageWatermarkOptions options;
    options.inputPath = input;
    options.watermarkPath = mark;
    // The mark is 0.1 * 100 = 10 wide, its own size, so no resampling blurs its edges and exact
    // colours can be compared.
    options.scale = 0.1;
    options.opacity = 1;
    options.position = WatermarkPosition::tile;
    // Marks repeat every 10 + 5 = 15 pixels. The column at 95 and the row at 35 run past the edge
    // and are cut off, not dropped.
    options.marginX = 5;
    options.marginY = 5;
    options.suffix = QStringLiteral("_t");
    const ImageWatermarkResult result = waitForTask(ImageWatermarkService::instance().addImageWatermark(options));
    ASSERT_TRUE(result.success);
    const RasterImage out = decodeRasterFile(*result.outputPath);
    // Columns start at 5, 20, 35, ...; rows at 5, 20, 35.
    for (int x : {5, 20, 35, 95}) {
        EXPECT_EQ(out.pixels.pixelColor(x, 5), QColor(Qt::black)) << x;
    }
    // The first mark covers 5 to 14, so 16 falls in the gap before 20; the check at y = 17 does
    // the same between rows.
    EXPECT_EQ(out.pixels.pixelColor(16, 5), QColor(Qt::white));
    EXPECT_EQ(out.pixels.pixelColor(5, 35), QColor(Qt::black));
    EXPECT_EQ(out.pixels.pixelColor(5, 17), QColor(Qt::white));
}

}  // namespace
}  // namespace tolvane
