/*
 * Runs the crop, resize and rotate services on small generated pictures and checks the written
 * files by decoding them again. The fixture supplies a temporary folder per test, in which inputs
 * are made and outputs land beside them. Around the services the tests also cover the pure crop
 * geometry, reading a part of a picture, file-size limits with padding, and upright reading of
 * turned photos. Animations are followed through three output formats with two small readers
 * defined near the end. Service failures are expected as results with a text, not as exceptions.
 */
#include "core/image_codec/files/animated_image.h"
#include "features/image_tools/local_tools/transform/crop_geometry.h"
#include "features/image_tools/local_tools/transform/image_crop_service.h"
#include "features/image_tools/local_tools/transform/image_file_size_padding.h"
#include "features/image_tools/local_tools/transform/image_resize_service.h"
#include "features/image_tools/local_tools/transform/image_rotate_service.h"
#include "core/image_codec/encoding/image_output_encoder.h"
#include "features/image_tools/services/watermark/image_watermark_service.h"

#include "exiv2_fixtures.h"
#include "local_samples.h"
#include "testing/coro/wait_for_task.h"

#include <QDir>
#include <QImageReader>
#include <QtEndian>

#include <cstdlib>
#include <functional>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::busyImage;
using test::decoded;
using test::encodedAs;
using test::readFile;
using test::writeFile;
using tolvane::testing::waitForTask;

class TransformServicesTest : public ::testing::Test {
protected:
    // Name and format are given separately, so a test can choose the spelling of the ending, such
    // as photo.JPG, apart from the encoding. The check is an EXPECT because GoogleTest's ASSERT
    // cannot be used in a function that returns a value.
    QString file(const QString& name, const QImage& image, const char* format, int quality = 90)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(writeFile(path, encodedAs(image, format, quality)));
        return path;
    }
    // Sorted by name, so a test can compare the folder with a fixed list.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir dir;
};

TEST_F(TransformServicesTest, PngLevelFollowsTheQuality)
{
    // PNG level 0 stores without compressing and 9 compresses hardest; the quality runs the other
    // way. The pairs fit (100 − quality) × 9 / 100, rounded: 50 gives 4.5 and so 5, 10 gives 8.1
    // and so 8, 1 gives 8.91 and so 9.
    for (const auto& [quality, level] : {std::pair{50, 5}, {90, 1}, {100, 0}, {10, 8}, {1, 9}, {0, 9}}) {
        EXPECT_EQ(ImageOutputEncoder::pngLevelFor(quality), level) << quality;
    }
}

TEST_F(TransformServicesTest, ResizeModesProduceTheirSizesBesideTheInput)
{
    // The ending is in capitals; the names expected below show that the output takes a lowercase
    // .jpg.
    const QString input = file("photo.JPG", busyImage(400, 300), "jpeg");
    struct Case {
        ResizeMode mode;
        int width, height;
        QSize expected;
    };
    // Fit doubles 400 × 300 to 800 × 600, as the width reaches the box first. Fill and stretch
    // give the asked size exactly.
    for (const Case& c : {Case{ResizeMode::fit, 800, 800, {800, 600}}, Case{ResizeMode::fill, 200, 200, {200, 200}},
                          Case{ResizeMode::stretch, 50, 120, {50, 120}}}) {
        const ImageResizeResult result = waitForTask(ImageResizeService::instance().resize(
            {.inputPath = input, .targetWidth = c.width, .targetHeight = c.height, .mode = c.mode}));
        // The optional fields of the result are read right after this, so a failure has to end the
        // test here.
        ASSERT_TRUE(result.success) << result.error.value_or(QString()).toStdString();
        EXPECT_EQ(QSize(*result.width, *result.height), c.expected);
        // The size is taken from the decoded file as well, so the reported numbers cannot agree
        // with themselves alone.
        EXPECT_EQ(decoded(readFile(*result.outputPath)).size(), c.expected);
        EXPECT_EQ(*result.fileSize, readFile(*result.outputPath).size());
    }
    // Never overwritten: the second and third runs took numbered names; the input is untouched.
    EXPECT_EQ(files(), QStringList({"photo.JPG", "photo_resized.jpg", "photo_resized_1.jpg", "photo_resized_2.jpg"}));
}

TEST_F(TransformServicesTest, ResizeToTheOwnSizeKeepsThePixelsAndLeavesTheSourceNotesBehind)
{
    QImage source = busyImage(120, 80);
    source.setText(QStringLiteral("Description"), QStringLiteral("a note of the source"));
    // 11811 dots per metre is 300 dpi, a value that a newly written picture would not carry by
    // default.
    source.setDotsPerMeterX(11811);
    source.setDotsPerMeterY(11811);
    const QString png = file("same.png", source, "png");
    const ImageResizeResult lossless = waitForTask(ImageResizeService::instance().resize(
        {.inputPath = png, .targetWidth = 120, .targetHeight = 80, .mode = ResizeMode::stretch}));
    ASSERT_TRUE(lossless.success) << lossless.error.value_or(QString()).toStdString();
    // Both sides are brought to one pixel format first, so a difference in how the decoder stores
    // the pixels does not count as a changed picture.
    EXPECT_EQ(decoded(readFile(*lossless.outputPath)).convertToFormat(QImage::Format_RGBA8888),
              decoded(readFile(png)).convertToFormat(QImage::Format_RGBA8888));

    // A scaled picture is a new one: the JPEG written from it carries none of the source's notes
    // or its resolution, at its own size as at any other.
    const QString jpeg = file("same.jpg", source, "jpeg");
    // Without this the later check for the absent note would pass even if the sample had never
    // held one.
    ASSERT_TRUE(readFile(jpeg).contains("a note of the source"));
    // The own size comes first because a shortcut that copied the file through would keep the
    // notes there, then half of it.
    for (const QSize size : {QSize(120, 80), QSize(60, 40)}) {
        const ImageResizeResult result = waitForTask(ImageResizeService::instance().resize(
            {.inputPath = jpeg, .targetWidth = size.width(), .targetHeight = size.height(), .mode = ResizeMode::stretch}));
        ASSERT_TRUE(result.success) << result.error.value_or(QString()).toStdString();
        const QImage written = decoded(readFile(*result.outputPath));
        EXPECT_EQ(written.size(), size);
        EXPECT_FALSE(readFile(*result.outputPath).contains("a note of the source")) << size.width();
        EXPECT_NE(written.dotsPerMeterX(), 11811) << size.width();
    }
}

TEST_F(TransformServicesTest, ResizeSearchesTheQualityUnderTheMaximum)
{
    const QString input = file("big.jpg", busyImage(600, 400), "jpeg", 95);
    const ImageResizeResult full = waitForTask(ImageResizeService::instance().resize(
        {.inputPath = input, .targetWidth = 600, .targetHeight = 400, .quality = 100}));
    ASSERT_TRUE(full.success);
    // A third of the size at quality 100, measured and not fixed, so the limit asks for a lower
    // quality whatever the encoder produces.
    const qint64 maximum = *full.fileSize / 3;
    const ImageResizeResult limited = waitForTask(ImageResizeService::instance().resize(
        {.inputPath = input, .targetWidth = 600, .targetHeight = 400, .quality = 100, .maximumBytes = maximum}));
    ASSERT_TRUE(limited.success) << limited.error.value_or(QString()).toStdString();
    // The limit is inclusive, and the dimensions stay as asked: the quality is the one thing given
    // up.
    EXPECT_LE(*limited.fileSize, maximum);

    // 200 bytes cannot hold a 600 × 400 JPEG of this content, so the search runs out of qualities
    // and has to say so.
    const ImageResizeResult impossible = waitForTask(ImageResizeService::instance().resize(
        {.inputPath = input, .targetWidth = 600, .targetHeight = 400, .maximumBytes = 200}));
    EXPECT_FALSE(impossible.success);
    EXPECT_EQ(impossible.error, QStringLiteral("固定尺寸和格式即使使用最低质量仍超过最大文件体积"));
    // A BMP has no quality to lower: its 1600 pixels exceed 100 bytes even at one byte each, and
    // the same text is expected.
    const QString bmp = file("b.bmp", busyImage(40, 40), "bmp");
    EXPECT_EQ(waitForTask(ImageResizeService::instance().resize(
                  {.inputPath = bmp, .targetWidth = 40, .targetHeight = 40, .maximumBytes = 100}))
                  .error,
              QStringLiteral("固定尺寸和格式即使使用最低质量仍超过最大文件体积"));
}

TEST_F(TransformServicesTest, ResizePadsToTheMinimumAndRetriesAfterAnOvershoot)
{
    const QString input = file("small.png", busyImage(60, 40, true), "png");
    const ImageResizeResult padded = waitForTask(ImageResizeService::instance().resize(
        {.inputPath = input, .targetWidth = 60, .targetHeight = 40, .minimumBytes = 200 * 1024}));
    ASSERT_TRUE(padded.success) << padded.error.value_or(QString()).toStdString();
    // The minimum is met to the byte, 204,800, not merely passed.
    EXPECT_EQ(*padded.fileSize, 200 * 1024);
    EXPECT_TRUE(padded.outputPath->endsWith("small_resized.png"));
    // The filling must leave a file that still decodes to the same dimensions.
    EXPECT_EQ(decoded(readFile(*padded.outputPath)).size(), QSize(60, 40));

    // A JPEG that lands just under a one-byte window: padding overshoots, the retry re-encodes lower.
    const QString jpeg = file("p.jpg", busyImage(300, 200), "jpeg");
    const ImageResizeResult plain = waitForTask(ImageResizeService::instance().resize(
        {.inputPath = jpeg, .targetWidth = 300, .targetHeight = 200, .quality = 80}));
    ASSERT_TRUE(plain.success);
    // The window starts one byte above the plain size and ends two above it. With a plain size of
    // 10,000 it is 10,001 to 10,002, while even an empty JPEG segment takes four bytes and would
    // end at 10,004. A smaller encoding makes room for the filling.
    const qint64 minimum = *plain.fileSize + 1;
    const ImageResizeResult window = waitForTask(ImageResizeService::instance().resize(
        {.inputPath = jpeg, .targetWidth = 300, .targetHeight = 200, .quality = 80, .minimumBytes = minimum,
         .maximumBytes = minimum + 1}));
    ASSERT_TRUE(window.success) << window.error.value_or(QString()).toStdString();
    // The result lands on the lower end of the window, so the filling is worked out from the
    // minimum.
    EXPECT_EQ(*window.fileSize, minimum);
    EXPECT_EQ(decoded(readFile(*window.outputPath)).size(), QSize(300, 200));

    // A GIF cannot re-encode smaller: the window it misses is reported as such.
    const QString gif = file("g.gif", busyImage(30, 30), "gif");
    const ImageResizeResult gifPlain =
        waitForTask(ImageResizeService::instance().resize({.inputPath = gif, .targetWidth = 30, .targetHeight = 30}));
    ASSERT_TRUE(gifPlain.success);
    // Minimum and maximum are the same number, one byte above the plain size, so a single file
    // size would be accepted.
    const qint64 gifSize = *gifPlain.fileSize;
    const ImageResizeResult tight = waitForTask(ImageResizeService::instance().resize(
        {.inputPath = gif, .targetWidth = 30, .targetHeight = 30, .minimumBytes = gifSize + 1,
         .maximumBytes = gifSize + 1}));
    EXPECT_EQ(tight.error, QStringLiteral("格式元数据的最小开销无法同时满足当前文件体积上下限"));
}

TEST_F(TransformServicesTest, ResizeFailuresAreResults)
{
    // The order of these checks matters: the first three calls name a file that does not exist and
    // still expect the text about the bounds, so parameters are judged before the disk is touched.
    auto& service = ImageResizeService::instance();
    EXPECT_EQ(waitForTask(service.resize({.inputPath = "/nope.png", .minimumBytes = 0})).error,
              QStringLiteral("最小文件体积必须大于 0"));
    EXPECT_EQ(waitForTask(service.resize({.inputPath = "/nope.png", .maximumBytes = -1})).error,
              QStringLiteral("最大文件体积必须大于 0"));
    EXPECT_EQ(waitForTask(service.resize({.inputPath = "/nope.png", .minimumBytes = 10, .maximumBytes = 5})).error,
              QStringLiteral("最小文件体积不能大于最大文件体积"));
    EXPECT_EQ(waitForTask(service.resize({.inputPath = "/nope.png"})).error, QStringLiteral("输入文件不存在: /nope.png"));
    const QString junk = dir.filePath("junk.png");
    writeFile(junk, "not an image");
    // The file exists and has a picture's ending, so it gets as far as decoding.
    EXPECT_EQ(waitForTask(service.resize({.inputPath = junk})).error, QStringLiteral("无法解析图片"));
    // A target that no buffer can hold fails instead of ending the process.
    const QString input = file("a.png", busyImage(10, 10), "png");
    // At four bytes a pixel this target would need about 4 × 10^12 bytes.
    const ImageResizeResult huge = waitForTask(
        service.resize({.inputPath = input, .targetWidth = 999999, .targetHeight = 999999, .mode = ResizeMode::stretch}));
    EXPECT_FALSE(huge.success);
    // Just the presence of a text is checked, as the wording may depend on where the allocation
    // gives up.
    EXPECT_TRUE(huge.error && !huge.error->isEmpty());
    // WebP is written as PNG.
    const QString webp = file("w.webp", busyImage(20, 10), "webp");
    const ImageResizeResult fromWebp = waitForTask(service.resize({.inputPath = webp, .targetWidth = 10, .targetHeight = 5}));
    ASSERT_TRUE(fromWebp.success);
    EXPECT_TRUE(fromWebp.outputPath->endsWith("w_resized.png"));
    // The dimensions come as an optional: filled for a readable picture, empty for the junk file
    // below, without a text.
    EXPECT_EQ(waitForTask(service.getImageDimensions(webp)), QSize(20, 10));
    EXPECT_FALSE(waitForTask(service.getImageDimensions(junk)));
}

TEST_F(TransformServicesTest, HandleDetectionFollowsItsOrder)
{
    // CropRect holds left, top, right and bottom as fractions of the picture, unlike the crop
    // service's rectangle, which holds a corner and a size.
    const CropRect r{0.1, 0.1, 0.9, 0.9};
    // 0.02 off in both directions still counts as near the corner.
    EXPECT_EQ(detectHandle(r, 0.12, 0.12), CropDragHandle::topLeft);
    EXPECT_EQ(detectHandle(r, 0.13, 0.1), CropDragHandle::move);  // 0.03 away is not near
    EXPECT_EQ(detectHandle(r, 0.9, 0.12), CropDragHandle::topRight);
    EXPECT_EQ(detectHandle(r, 0.1, 0.88), CropDragHandle::bottomLeft);
    EXPECT_EQ(detectHandle(r, 0.9, 0.88), CropDragHandle::bottomRight);
    // An edge is grabbed near its middle: x = 0.5 is the centre between 0.1 and 0.9.
    EXPECT_EQ(detectHandle(r, 0.5, 0.11), CropDragHandle::top);
    EXPECT_EQ(detectHandle(r, 0.5, 0.89), CropDragHandle::bottom);
    EXPECT_EQ(detectHandle(r, 0.11, 0.5), CropDragHandle::left);
    EXPECT_EQ(detectHandle(r, 0.89, 0.5), CropDragHandle::right);
    EXPECT_EQ(detectHandle(r, 0.3, 0.1), CropDragHandle::move);  // an edge away from its middle
    // Outside the rectangle and 0.05 from its left edge, so there is no handle at all, not even
    // the move.
    EXPECT_FALSE(detectHandle(r, 0.05, 0.5));
    // Narrower than 0.06: the corner zones overlap the edge zones and win.
    EXPECT_EQ(detectHandle({0.5, 0.1, 0.54, 0.9}, 0.52, 0.11), CropDragHandle::topLeft);
}

TEST_F(TransformServicesTest, DragsKeepTheMinimumSideAndTheUnitSquare)
{
    const CropRect s{0.1, 0.1, 0.9, 0.9};
    // The pointer would take the right side to 0.9 − 2 = −1.1. It stops at the minimum width from
    // the left side, which does not move, so the rectangle never turns inside out.
    EXPECT_DOUBLE_EQ(dragCropRect(s, CropDragHandle::right, -2, 0, std::nullopt, 100, 100).right, 0.1 + kCropMinimumSide);
    EXPECT_DOUBLE_EQ(dragCropRect(s, CropDragHandle::bottomRight, 2, 2, std::nullopt, 100, 100).right, 1.0);
    // A move keeps the size and stops at the borders: with a width of 0.8 the left side can reach
    // 0.2 at most, and the top ends at 0.
    const CropRect moved = dragCropRect(s, CropDragHandle::move, 1, -1, std::nullopt, 100, 100);
    EXPECT_NEAR(moved.left, 0.2, 1e-12);
    EXPECT_NEAR(moved.top, 0.0, 1e-12);
    EXPECT_NEAR(moved.width(), 0.8, 1e-12);
    // A drag that started on no handle changes nothing.
    EXPECT_EQ(dragCropRect(s, std::nullopt, 0.3, 0.3, std::nullopt, 100, 100), s);
    // 1:1 on a 2000 × 1000 picture: normalized width is half the height.
    const CropRect square = dragCropRect(s, CropDragHandle::bottomRight, 0, 0, 1.0, 2000, 1000);
    EXPECT_NEAR(square.width() * 2000, square.height() * 1000, 1e-9);
}

TEST_F(TransformServicesTest, AspectRatioShrinksAboutTheCentre)
{
    // The rectangle covers 800 × 800 pixels. At 16:9 the width stays and the height becomes 800 ×
    // 9 / 16 = 450, which is 0.45; half of the 0.35 taken away moves the top from 0.1 to 0.275.
    const NormalizedCropRect r = ImageCropService::applyAspectRatio(1000, 1000, {0.1, 0.1, 0.8, 0.8}, 16.0 / 9.0);
    EXPECT_NEAR(r.x, 0.1, 1e-12);
    EXPECT_NEAR(r.y, 0.275, 1e-12);
    EXPECT_NEAR(r.width, 0.8, 1e-12);
    EXPECT_NEAR(r.height, 0.45, 1e-12);
}

TEST_F(TransformServicesTest, CropCutsThePixelRectangleAndKeepsTheExtensionCase)
{
    QImage picture(1000, 500, QImage::Format_RGB888);
    picture.fill(Qt::blue);
    // The red block spans x 100 to 899 and y 50 to 449, exactly the rectangle 0.1, 0.1, 0.8, 0.8
    // of this picture. A crop that is off by one pixel would bring blue into one of the corners
    // checked below.
    for (int y = 50; y < 450; ++y) {
        for (int x = 100; x < 900; ++x) {
            picture.setPixelColor(x, y, Qt::red);
        }
    }
    const QString input = file("shot.PNG", picture, "png");
    const ImageCropResult result =
        waitForTask(ImageCropService::instance().crop(input, dir.filePath("shot_cropped.PNG"), 90, {0.1, 0.1, 0.8, 0.8}));
    ASSERT_TRUE(result.success) << result.error.value_or(QString()).toStdString();
    EXPECT_EQ(*result.outputPath, dir.filePath("shot_cropped.PNG"));
    const QImage out = decoded(readFile(*result.outputPath));
    EXPECT_EQ(out.size(), QSize(800, 400));
    EXPECT_EQ(out.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(out.pixelColor(799, 399), QColor(Qt::red));

    // An empty rectangle still yields one pixel, since an image of no size could not be written.
    EXPECT_EQ(ImageCropService::pixelRect({0.5, 0.5, 0, 0}, 1000, 500), QRect(500, 250, 1, 1));
    const QString webp = file("w.webp", busyImage(20, 20), "webp");
    const ImageCropResult fromWebp =
        waitForTask(ImageCropService::instance().crop(webp, dir.filePath("w_cropped.webp"), 90, {0, 0, 1, 1}));
    ASSERT_TRUE(fromWebp.success);
    // The asked path ended in .webp; the ending is exchanged for the format that is really
    // written.
    EXPECT_EQ(*fromWebp.outputPath, dir.filePath("w_cropped.png"));
    const QString junk = dir.filePath("junk.jpg");
    writeFile(junk, "nope");
    EXPECT_EQ(waitForTask(ImageCropService::instance().crop(junk, std::nullopt, 90, {})).error, QStringLiteral("无法解析图片"));
}

// A part read alone holds exactly the pixels the whole decoded picture holds there: a JPEG read
// as far as the part's last row (chroma at half and at full resolution), one turned upright by its
// orientation, a PNG and every frame of an animation.
TEST_F(TransformServicesTest, APartReadAloneHoldsThePixelsOfTheWholePictureThere)
{
    // Neither side is a multiple of 8 or 16, so the last JPEG blocks are only partly used, which
    // is where reading a part is most likely to differ.
    const QImage picture = busyImage(203, 151);
    // The second frame is the mirror image of the first and has another delay, so frames that were
    // swapped or repeated would be noticed.
    QList<GifFrame> frames{GifFrame{toRaster(picture), 10}, GifFrame{toRaster(picture.mirrored(true, false)), 20}};
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"JPEG 4:2:0", encodedAs(picture, "jpeg", 85)},
        {"JPEG 4:4:4", ImageOutputEncoder::encode(toRaster(picture), dir.filePath("p.jpg"), std::nullopt, 92).bytes},
        {"JPEG turned", test::withMetadata(encodedAs(picture, "jpeg", 85), {.orientation = 6})},
        {"PNG", encodedAs(picture, "png")},
        {"GIF", writeGif(frames, 0)},
    };
    for (const Case& c : cases) {
        const AnimatedImage whole = decodeAnimated(c.bytes);
        // Taken from the decoded picture and not from `picture`, because the turned JPEG comes out
        // as 151 × 203.
        const QSize size = whole.frames.first().image.pixels.size();
        // One part inside and off the block grid, one touching the lower right corner, and the
        // whole picture as the limit.
        for (const QRect& wanted : {QRect(17, 23, 101, 77), QRect(size.width() - 40, size.height() - 33, 40, 33),
                                    QRect(QPoint(0, 0), size)}) {
            QSize askedWith;
            // The caller learns the canvas size in the callback and answers with the wanted part,
            // so the size has to be known before the pixels are delivered. It must be the upright
            // size, or a rectangle would be worked out against the wrong sides.
            const AnimatedImage part = decodeAnimatedPart(c.bytes, [&](QSize canvas) {
                askedWith = canvas;
                return wanted;
            });
            EXPECT_EQ(askedWith, size) << c.name;
            ASSERT_EQ(part.frames.size(), whole.frames.size()) << c.name;
            for (qsizetype i = 0; i < whole.frames.size(); ++i) {
                // Equal to the last bit, though JPEG is lossy: both reads have to decode the same
                // blocks in the same way.
                EXPECT_EQ(part.frames[i].image.pixels, whole.frames[i].image.pixels.copy(wanted))
                    << c.name << " frame " << i << " part " << wanted.x() << "," << wanted.y();
                EXPECT_EQ(part.frames[i].delayCs, whole.frames[i].delayCs) << c.name;
            }
        }
    }
}

TEST_F(TransformServicesTest, ACropOfAJpegIsDecodedNoFurtherThanItsLastRow)
{
    // The file ends halfway down: a decoder that went past the top quarter would run out of data.
    const QImage picture = busyImage(64, 512);
    // The complete bytes are kept, as they supply the expected pixels at the end.
    const QByteArray intact = encodedAs(picture, "jpeg", 90);
    const QString input = dir.filePath("top.jpg");
    ASSERT_TRUE(writeFile(input, intact.left(intact.size() / 2)));
    // Qt takes a plain function pointer as message handler, so the lambda cannot capture and needs
    // a static list.
    static QStringList decoderWarnings;
    // A static outlives the test body, so a repeated run would otherwise start with the old
    // entries.
    decoderWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtWarningMsg) {
            decoderWarnings.append(text);
        }
    });
    // A quarter of 512 rows is 128, which lies within the half of the file that is left.
    const ImageCropResult result =
        waitForTask(ImageCropService::instance().crop(input, dir.filePath("top_cropped.png"), 90, {0, 0, 1, 0.25}));
    // Put back before the first ASSERT, which would leave the function and keep the collecting
    // handler installed for the tests that follow.
    qInstallMessageHandler(previous);
    ASSERT_TRUE(result.success) << result.error.value_or(QString()).toStdString();
    // The JPEG decoder may fill in missing data and carry on with a warning, so success by itself
    // would not show how far it had read.
    EXPECT_TRUE(decoderWarnings.isEmpty()) << decoderWarnings.join("; ").toStdString();
    const QImage whole = decodeAnimated(intact).frames.first().image.pixels;
    // The output is a PNG, so it can be compared exactly with the top 128 rows of the intact
    // picture.
    EXPECT_EQ(decoded(readFile(*result.outputPath)).convertToFormat(QImage::Format_RGBA8888), whole.copy(0, 0, 64, 128));
}

TEST_F(TransformServicesTest, RotateTurnsThenFlipsEveryFrame)
{
    QImage picture(4, 2, QImage::Format_RGB888);
    picture.fill(Qt::black);
    // One marked pixel is enough to tell the turns and flips apart.
    picture.setPixelColor(0, 0, Qt::red);  // top-left marker
    const QString input = file("m.png", picture, "png");
    struct Case {
        int rotation;
        bool h, v;
        QSize size;
        QPoint red;
    };
    // The turn is clockwise and comes before the flip. At 90 degrees the marker goes to the top
    // right, (1, 0), and the horizontal flip brings it to (0, 0). At 270 it goes to the bottom
    // left, (0, 3), and the vertical flip brings it to (0, 0). At 180 both flips undo the turn.
    for (const Case& c : {Case{0, false, false, {4, 2}, {0, 0}}, Case{90, false, false, {2, 4}, {1, 0}},
                          Case{90, true, false, {2, 4}, {0, 0}}, Case{180, true, true, {4, 2}, {0, 0}},
                          Case{270, false, true, {2, 4}, {0, 0}}}) {
        const ImageRotateResult result = waitForTask(ImageRotateService::instance().transform(
            {.inputPath = input, .rotation = c.rotation, .flipHorizontal = c.h, .flipVertical = c.v}));
        ASSERT_TRUE(result.success) << c.rotation;
        EXPECT_EQ(QSize(result.width, result.height), c.size) << c.rotation;
        const QImage out = decoded(readFile(*result.outputPath));
        EXPECT_EQ(out.pixelColor(c.red), QColor(Qt::red)) << c.rotation << c.h << c.v;
    }
    // The runs share one input and give no output path, so the second one had to take a numbered
    // name.
    EXPECT_TRUE(files().contains("m_rotated_1.png"));

    // An animation keeps all its frames, each turned.
    QImage gifFrame(6, 3, QImage::Format_RGB888);
    gifFrame.fill(Qt::green);
    const QString gifPath = dir.filePath("anim.gif");
    {
        AnimatedImage source;
        source.frames = {GifFrame{toRaster(gifFrame), 5}, GifFrame{toRaster(gifFrame), 7}, GifFrame{toRaster(gifFrame), 9}};
        writeFile(gifPath, writeGif(source.frames, 0));
    }
    const ImageRotateResult turned =
        waitForTask(ImageRotateService::instance().transform({.inputPath = gifPath, .rotation = 90}));
    ASSERT_TRUE(turned.success);
    // Read back with Qt's own reader, independent of the code that wrote the file.
    QImageReader reader(*turned.outputPath);
    EXPECT_EQ(reader.imageCount(), 3);
    EXPECT_EQ(reader.read().size(), QSize(3, 6));
}

TEST_F(TransformServicesTest, RotateRefusesOtherAnglesBeforeTouchingFiles)
{
    // 360 and −90 are refused although they equal 0 and 270: angles are compared as given and not
    // reduced. The file is missing too, so the text about the angle shows which check runs first.
    for (int angle : {45, 360, -90}) {
        EXPECT_EQ(waitForTask(ImageRotateService::instance().transform({.inputPath = "/missing.png", .rotation = angle})).error,
                  QStringLiteral("仅支持 0、90、180、270 度旋转"));
    }
    // The default angle passes, and now the missing file is reported.
    EXPECT_EQ(waitForTask(ImageRotateService::instance().transform({.inputPath = "/missing.png"})).error,
              QStringLiteral("输入文件不存在: /missing.png"));
    const QString webp = file("photo.webp", busyImage(8, 8), "webp");
    const ImageRotateResult result = waitForTask(
        ImageRotateService::instance().transform({.inputPath = webp, .outputPath = dir.filePath("photo_rotated.webp")}));
    ASSERT_TRUE(result.success);
    EXPECT_EQ(*result.outputPath, dir.filePath("photo_rotated.png"));
}

// Stored 40 × 20 with a red left half: orientation 6 shows it 20 × 40 with red on top.
QByteArray sidewaysJpeg()
{
    QImage stored(40, 20, QImage::Format_RGB888);
    stored.fill(Qt::blue);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            stored.setPixelColor(x, y, Qt::red);
        }
    }
    // The orientation is added after encoding, so it is a mere note in the file and the stored
    // pixels remain 40 × 20.
    return test::withMetadata(encodedAs(stored, "jpeg", 100), {.orientation = 6});
}

// JPEG shifts colours slightly, so each channel may be off by up to 39. Red and blue differ by 255
// in two channels and cannot be taken for each other.
bool nearly(const QColor& seen, Qt::GlobalColor wanted)
{
    const QColor w(wanted);
    return std::abs(seen.red() - w.red()) < 40 && std::abs(seen.green() - w.green()) < 40
           && std::abs(seen.blue() - w.blue()) < 40;
}

// The image tools work on the picture as it is shown: the written file carries no orientation
// entry, so a photo taken sideways must come out turned upright, and a crop rectangle chosen on
// the upright preview must cut the same place from the file.
TEST_F(TransformServicesTest, ImageToolsReadAJpegUpright)
{
    const QString input = dir.filePath("side.jpg");
    ASSERT_TRUE(writeFile(input, sidewaysJpeg()));
    struct Case {
        const char* tool;
        std::function<std::optional<QString>()> run;
        QSize size;
    };
    // Each entry gives the size of the upright result; a tool working on the stored pixels would
    // give 40 × 20 or cut the wrong half.
    const Case cases[] = {
        {"resize",
         [&] {
             return waitForTask(ImageResizeService::instance().resize(
                                    {.inputPath = input, .targetWidth = 20, .targetHeight = 40, .quality = 100,
                                     .mode = ResizeMode::stretch}))
                 .outputPath;
         },
         {20, 40}},
        {"crop",
         [&] { return waitForTask(ImageCropService::instance().crop(input, std::nullopt, 100, {0, 0, 1, 1})).outputPath; },
         {20, 40}},
        {"crop of the upper half",
         [&] { return waitForTask(ImageCropService::instance().crop(input, std::nullopt, 100, {0, 0, 1, 0.5})).outputPath; },
         {20, 20}},
        {"rotate by nothing",
         [&] {
             return waitForTask(ImageRotateService::instance().transform({.inputPath = input, .quality = 100})).outputPath;
         },
         {20, 40}},
        // The composition tools read their pictures the same way: a watermark that leaves no trace.
        {"invisible watermark",
         [&] {
             // The input is its own mark, at opacity 0, so both pictures are read from the turned
             // file while the visible result stays the main one.
             return waitForTask(ImageWatermarkService::instance().addImageWatermark(
                                    {.inputPath = input, .watermarkPath = input, .opacity = 0, .suffix = "_marked"}))
                 .outputPath;
         },
         {20, 40}},
    };
    for (const Case& c : cases) {
        const std::optional<QString> output = c.run();
        ASSERT_TRUE(output) << c.tool;
        const QByteArray bytes = readFile(*output);
        // A leftover entry would make a viewer turn the already upright picture a second time.
        EXPECT_EQ(test::metadataIn(bytes).orientation, 0) << c.tool;
        const QImage out = decoded(bytes);
        // Ends the test on a wrong size, since the pixels read next could lie outside the picture.
        ASSERT_EQ(out.size(), c.size) << c.tool;
        EXPECT_TRUE(nearly(out.pixelColor(10, 4), Qt::red)) << c.tool;
        // Red and blue meet at row 20. In the whole picture this looks at row 36, which is blue;
        // in the upper half it looks at row 16, which is still red.
        EXPECT_TRUE(nearly(out.pixelColor(10, c.size.height() - 4), c.size.height() == 40 ? Qt::blue : Qt::red)) << c.tool;
    }
}

// The frame count an animated PNG declares in its acTL chunk (0 for a still PNG).
int apngFrameCount(const QByteArray& png)
{
    // Skips the eight-byte PNG signature that stands before the first chunk.
    qsizetype at = 8;
    // A chunk takes at least 12 bytes: length, type and checksum of four each. That also covers
    // the four bytes of the frame count read below, at offset 8 of the chunk.
    while (at + 12 <= png.size()) {
        const quint32 length = qFromBigEndian<quint32>(png.constData() + at);
        if (png.mid(at + 4, 4) == "acTL") {
            return int(qFromBigEndian<quint32>(png.constData() + at + 8));
        }
        // The length counts the data alone, so the other 12 bytes are added: the IHDR chunk at 8
        // has 13 bytes of data, and the next chunk starts at 8 + 13 + 12 = 33. The sum is made in
        // qsizetype, not in 32 bits.
        at += qsizetype(length) + 12;
    }
    return 0;
}

struct GifSeen {
    // Counted by reading and not taken from a header, so it stands for frames that really decode.
    int frames = 0;
    QSize size;
    QList<int> delaysMs;
};

GifSeen framesOf(const QString& path)
{
    QImageReader reader(path);
    GifSeen seen;
    QImage frame;
    // Ends at the first frame that cannot be read, whether the file is over or damaged; a broken
    // frame therefore shows as a count that is too low.
    while (reader.read(&frame)) {
        ++seen.frames;
        // Overwritten by each frame, so the last one's size remains.
        seen.size = frame.size();
        // Asked for after the read, so that it belongs to the frame just counted.
        seen.delaysMs.append(reader.nextImageDelay());
    }
    return seen;
}

// An animated input stays animated through crop, resize and rotate: a GIF keeps every frame with
// its delay, a PNG output becomes an animated PNG, and JPEG, which holds one picture, the first.
TEST_F(TransformServicesTest, AnimationsKeepEveryFrame)
{
    QList<GifFrame> frames;
    // Three colours and three delays, so a lost or repeated frame changes the result. The delays
    // are in hundredths of a second: 5, 7 and 9 come back from the reader as 50, 70 and 90
    // milliseconds.
    for (const auto& [colour, delay] : {std::pair{Qt::red, 5}, {Qt::green, 7}, {Qt::blue, 9}}) {
        QImage frame(12, 6, QImage::Format_RGB888);
        frame.fill(colour);
        frames.append(GifFrame{toRaster(frame), delay});
    }
    const QString gif = dir.filePath("anim.gif");
    ASSERT_TRUE(writeFile(gif, writeGif(frames, 0)));
    struct Case {
        const char* tool;
        // Takes the output path: without one the tool names the file itself and stays with GIF,
        // with one the ending picks the format.
        std::function<std::optional<QString>(std::optional<QString>)> run;
        QSize size;
    };
    const Case cases[] = {
        {"crop",
         [&](std::optional<QString> out) {
             return waitForTask(ImageCropService::instance().crop(gif, out, 90, {0, 0, 0.5, 1})).outputPath;
         },
         {6, 6}},
        {"resize",
         [&](std::optional<QString> out) {
             return waitForTask(ImageResizeService::instance().resize({.inputPath = gif, .targetWidth = 24, .targetHeight = 8,
                                                                       .mode = ResizeMode::stretch, .outputPath = out}))
                 .outputPath;
         },
         {24, 8}},
        {"rotate",
         [&](std::optional<QString> out) {
             return waitForTask(ImageRotateService::instance().transform({.inputPath = gif, .outputPath = out, .rotation = 90}))
                 .outputPath;
         },
         {6, 12}},
    };
    for (const Case& c : cases) {
        // Runs without a path, so the result is expected to be a GIF like the input.
        const std::optional<QString> asGif = c.run(std::nullopt);
        ASSERT_TRUE(asGif) << c.tool;
        const GifSeen seen = framesOf(*asGif);
        EXPECT_EQ(seen.frames, 3) << c.tool;
        EXPECT_EQ(seen.size, c.size) << c.tool;
        EXPECT_EQ(seen.delaysMs, QList<int>({50, 70, 90})) << c.tool;

        // The tool's name goes into the file name, so the three tools do not compete for one path.
        const std::optional<QString> asPng = c.run(dir.filePath(QStringLiteral("%1.png").arg(c.tool)));
        ASSERT_TRUE(asPng) << c.tool;
        const QByteArray png = readFile(*asPng);
        // The decoder used below gives a single picture, so the number of frames is read from the
        // file's own chunk.
        EXPECT_EQ(apngFrameCount(png), 3) << c.tool;
        EXPECT_EQ(decoded(png).size(), c.size) << c.tool;

        const std::optional<QString> asJpeg = c.run(dir.filePath(QStringLiteral("%1.jpg").arg(c.tool)));
        ASSERT_TRUE(asJpeg) << c.tool;
        const QImage still = decoded(readFile(*asJpeg));
        EXPECT_EQ(still.size(), c.size) << c.tool;
        // Red is the colour of the first frame; green or blue would mean that a later one was
        // kept. The comparison is loose because the file is a JPEG.
        EXPECT_TRUE(nearly(still.pixelColor(1, 1), Qt::red)) << c.tool;
    }
}

}  // namespace
}  // namespace tolvane
