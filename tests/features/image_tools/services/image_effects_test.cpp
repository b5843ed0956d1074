// The effects tool's processors, pipeline and file handling.

#include "features/image_tools/services/effects/effect_processors.h"
#include "features/image_tools/services/effects/image_effect_service.h"

#include "tests/core/image_codec/image_samples.h"
#include "testing/coro/wait_for_task.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using tolvane::testing::waitForTask;

// Checks the effects on pictures of a few pixels against values worked out by hand, then the
// pipeline that chains them, then the service that reads and writes files. Most effects return a
// new raster, but sharpen changes the one it is given. The pipeline tests compare whole pictures
// to show which steps ran. The file tests wait for the service's task to finish and find a failure
// in its result, not in an exception.
RasterImage flat(int w, int h, QColor colour, bool alpha = false)
{
    QImage image(w, h, alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    image.fill(colour);
    return toRaster(image);
}

// Reads the bytes directly at four per pixel, so x = 2 starts at byte 8, also for a picture
// without alpha. The position must lie inside the picture.
QColor at(const RasterImage& image, int x, int y)
{
    const uchar* p = image.pixels.constScanLine(y) + 4 * x;
    return QColor(p[0], p[1], p[2], p[3]);
}

TEST(EffectProcessors, BlurRadiusFollowsTheAmount)
{
    // The pairs fit a fifth of the amount, rounded and at least 1: 8 gives 1.6 and so 2, 13 gives
    // 2.6 and so 3, and 1 gives 0.2 but still blurs by 1.
    const std::pair<int, int> cases[] = {{1, 1}, {2, 1}, {8, 2}, {13, 3}, {50, 10}, {100, 20}};
    for (const auto& [amount, radius] : cases) {
        EXPECT_EQ(effects::blurRadiusFor(amount), radius) << amount;
    }
}

TEST(EffectProcessors, ColourProcessorsGiveTheirKnownValues)
{
    EXPECT_EQ(at(effects::adjustColors(flat(2, 2, QColor(200, 100, 50)), 10, 15, 10), 1, 1), QColor(250, 124, 60));
    EXPECT_EQ(at(effects::tint(flat(1, 1, Qt::white)), 0, 0), QColor(255, 222, 250));
    EXPECT_EQ(at(effects::tint(flat(1, 1, Qt::black)), 0, 0), QColor(82, 44, 71));
    // At full strength the tonal filter equals the tint, which lifts black to this colour.
    EXPECT_EQ(at(effects::applyFilter(flat(1, 1, Qt::black), FilterType::tonal, 1.0), 0, 0), QColor(82, 44, 71));
    EXPECT_EQ(at(effects::sepia(flat(1, 1, Qt::white), 1), 0, 0), QColor(255, 255, 239));
    const auto table = effects::gammaTable(2);
    // The table fits 255 · (i / 255)^(1 / gamma): for 2, entry 64 gives 127.7 and so 128; for 0.5,
    // entry 128 gives 64.3 and so 64. A gamma above 1 therefore brightens.
    EXPECT_EQ(table[64], 128);
    EXPECT_EQ(table[128], 181);
    EXPECT_EQ(effects::gammaTable(0.5)[128], 64);
    // A hue turn of 120 degrees sends pure red to pure green; grey stays grey.
    EXPECT_EQ(at(effects::adjustHue(flat(1, 1, QColor(255, 0, 0)), 120), 0, 0), QColor(0, 255, 0));
    EXPECT_EQ(at(effects::adjustHue(flat(1, 1, QColor(90, 90, 90)), 77), 0, 0), QColor(90, 90, 90));
    // Half a filter lies halfway between the picture and the filtered one.
    EXPECT_EQ(at(effects::applyFilter(flat(1, 1, QColor(200, 100, 50)), FilterType::mono, 0.5), 0, 0),
              QColor(162, 112, 87));
}

TEST(EffectProcessors, SharpenKeepsAFlatGreyAndLiftsEdges)
{
    RasterImage grey = flat(5, 5, QColor(100, 100, 100));
    effects::sharpen(grey, 0.5);
    EXPECT_EQ(at(grey, 2, 2), QColor(100, 100, 100));
    // A corner lacks two of its four neighbours; counting them as black would brighten it.
    EXPECT_EQ(at(grey, 0, 0), QColor(100, 100, 100));
    // In a picture one row high the pixels above and below are the pixel itself, which explains
    // the repeated values in the sums below.
    QImage edge(4, 1, QImage::Format_RGB888);
    edge.fill(QColor(100, 100, 100));
    edge.setPixelColor(2, 0, QColor(200, 200, 200));
    edge.setPixelColor(3, 0, QColor(200, 200, 200));
    RasterImage picture = toRaster(edge);
    effects::sharpen(picture, 1.0);
    EXPECT_EQ(at(picture, 1, 0).red(), 0);    // 5·100 − (100 + 100 + 100 + 200)
    EXPECT_EQ(at(picture, 2, 0).red(), 255);  // 5·200 − (200 + 200 + 100 + 200), clamped
}

TEST(EffectProcessors, GaussianBlurKeepsFlatAreasAndSpreadsAnEdge)
{
    // A corner, where the blur reaches past the rim, must not darken.
    EXPECT_EQ(at(effects::gaussianBlur(flat(9, 9, QColor(30, 60, 90)), 3), 0, 8), QColor(30, 60, 90));
    QImage line(21, 3, QImage::Format_RGB888);
    line.fill(Qt::black);
    // White in all three rows, so only the horizontal spread can change the values.
    for (int y = 0; y < 3; ++y) {
        line.setPixelColor(10, y, Qt::white);
    }
    const RasterImage blurred = effects::gaussianBlur(toRaster(line), 2);
    EXPECT_LT(at(blurred, 10, 1).red(), 255);
    EXPECT_GT(at(blurred, 9, 1).red(), 0);
    EXPECT_EQ(at(blurred, 9, 1), at(blurred, 11, 1));
    // Ten columns from the line, beyond the reach of radius 2.
    EXPECT_EQ(at(blurred, 0, 1).red(), 0);
    // A radius larger than the picture still stays inside it.
    EXPECT_EQ(effects::gaussianBlur(flat(2, 2, Qt::red), 20).pixels.size(), QSize(2, 2));
}

TEST(EffectProcessors, MotionAndRadialBlurAverageTheirSamples)
{
    QImage dots(9, 9, QImage::Format_RGB888);
    dots.fill(Qt::black);
    dots.setPixelColor(4, 4, QColor(255, 255, 255));
    const RasterImage motion = effects::motionBlur(toRaster(dots), 2);
    // Samples k = −2..2 at (x + k, y + k / 2): (6, 5) reaches the dot with k = −2.
    EXPECT_EQ(at(motion, 6, 5).red(), 51);
    // Only k = 0 meets the dot here, so one white sample of five gives 255 / 5 = 51. From (4, 5)
    // no sample meets it.
    EXPECT_EQ(at(motion, 4, 4).red(), 51);
    EXPECT_EQ(at(motion, 4, 5).red(), 0);
    const RasterImage radial = effects::radialBlur(flat(5, 5, QColor(10, 20, 30)), 4);
    EXPECT_EQ(at(radial, 0, 0), QColor(10, 20, 30));
}

TEST(EffectProcessors, BorderRoundsThePictureIntoItsFrame)
{
    const RasterImage framed = effects::border(flat(20, 10, QColor(0, 0, 255)), 0xFFFF0000, 100, 3);
    // The border adds its width on both sides: 20 + 2 · 3 and 10 + 2 · 3.
    EXPECT_EQ(framed.pixels.size(), QSize(26, 16));
    EXPECT_EQ(framed.channels, 4);
    EXPECT_EQ(at(framed, 0, 0), QColor(255, 0, 0));
    // This is the picture's own (0, 0). A radius of 100 is limited to half the shorter side, 10 /
    // 2 = 5, and the corner lies outside that circle.
    EXPECT_EQ(at(framed, 3, 3), QColor(255, 0, 0));      // the radius is cut to 5: the corner is rounded
    EXPECT_EQ(at(framed, 13, 8), QColor(0, 0, 255));
    EXPECT_EQ(at(framed, 3, 8), QColor(0, 0, 255));      // inside the corner's circle
    const RasterImage square = effects::border(flat(4, 4, QColor(0, 0, 255)), 0xFF000000, 0, 1);
    // With a radius of 0 the picture keeps its corner.
    EXPECT_EQ(at(square, 1, 1), QColor(0, 0, 255));
    EXPECT_EQ(at(square, 0, 0), QColor(0, 0, 0));
}

TEST(ImageEffectService, ParsesTheFilterKeysExactly)
{
    EXPECT_EQ(EffectsActions::parseFilter("sepia"), FilterType::sepia);
    EXPECT_EQ(EffectsActions::parseFilter("tonal"), FilterType::tonal);
    // Keys are case-sensitive, and an unknown one means no filter, whereas an unknown blur key
    // still gives the Gaussian blur.
    EXPECT_EQ(EffectsActions::parseFilter("Sepia"), FilterType::none);
    EXPECT_EQ(EffectsActions::parseFilter("none"), FilterType::none);
    EXPECT_EQ(EffectsActions::parseBlur("radial"), BlurType::radial);
    EXPECT_EQ(EffectsActions::parseBlur("anything"), BlurType::gaussian);
}

TEST(ImageEffectService, RunsEachStepOnlyWhenItIsNotNeutral)
{
    const RasterImage picture = toRaster(test::gradientImage(16, 12));
    ImageEffectOptions neutral;
    EXPECT_EQ(ImageEffectService::render(picture, neutral).pixels, picture.pixels);
    ImageEffectOptions gamma;
    // Barely off the neutral 1, so a step skipped for being nearly neutral would show.
    gamma.gamma = 1.01;
    EXPECT_NE(ImageEffectService::render(picture, gamma).pixels, picture.pixels);
    ImageEffectOptions noIntensity;
    noIntensity.filter = FilterType::mono;
    // A chosen filter at zero intensity must leave each pixel as it was.
    noIntensity.filterIntensity = 0;
    EXPECT_EQ(ImageEffectService::render(picture, noIntensity).pixels, picture.pixels);
    ImageEffectOptions framed;
    framed.borderEnabled = true;
    framed.borderWidth = 4;
    EXPECT_EQ(ImageEffectService::render(picture, framed).pixels.size(), QSize(24, 20));
}

class ImageEffectFiles : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    // The options come by value and are moved into the task, so a test can run the same ones
    // again.
    ImageEffectResult run(ImageEffectOptions options)
    {
        return waitForTask(ImageEffectService::instance().applyEffects(std::move(options)));
    }
    QTemporaryDir dir;
};

TEST_F(ImageEffectFiles, WritesNumberedCopiesInTheFormatOfTheOutputPath)
{
    ASSERT_TRUE(test::writeFile(path("photo.webp"), test::encodedAs(test::gradientImage(20, 10), "webp")));
    ImageEffectOptions options;
    options.inputPath = path("photo.webp");
    options.outputPath = path("photo_effect.webp");
    options.brightness = 10;
    options.borderEnabled = true;
    options.borderWidth = 2;
    const ImageEffectResult first = run(options);
    // Stops here on a failure, since the next lines dereference the output path.
    ASSERT_TRUE(first.success) << first.error.value_or(QString()).toStdString();
    // The path asked for ends in .webp, but the copy is written as PNG and named accordingly. The
    // number of the second run is therefore chosen against the .png name.
    EXPECT_EQ(*first.outputPath, path("photo_effect.png"));
    EXPECT_EQ(QImage(*first.outputPath).size(), QSize(24, 14));
    const ImageEffectResult second = run(options);
    EXPECT_EQ(second.outputPath.value_or(QString()), path("photo_effect_1.png"));
}

TEST_F(ImageEffectFiles, ReportsMissingAndUndecodableInputs)
{
    ImageEffectOptions options;
    options.inputPath = path("gone.png");
    options.outputPath = path("out.png");
    EXPECT_EQ(run(options).error.value_or(QString()), "输入文件不存在: " + path("gone.png"));
    ASSERT_TRUE(test::writeFile(path("text.png"), "not a picture"));
    options.inputPath = path("text.png");
    const ImageEffectResult result = run(options);
    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.error.value_or(QString()), "无法解析图片");
    // Both runs were given this path, so neither failure leaves a file behind.
    EXPECT_FALSE(QFile::exists(path("out.png")));
}

}  // namespace
}  // namespace tolvane
