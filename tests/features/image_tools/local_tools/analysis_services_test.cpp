/*
 * Checks three image services against pictures built in memory: the colour analysis, the EXIF
 * reader and the image facts. The pure parts (sampling, tag parsing, formatters) are called
 * directly on images, bytes or numbers. The file-based calls go through a singleton whose task
 * waitForTask runs to its end, so results and exceptions both surface in the test. Files are
 * written to a temporary directory that has to outlive those tasks. Expected values are mostly
 * worked out by hand from the picture's colour, size or pixel format.
 */
#include "features/image_tools/local_tools/analysis/image_color_analysis_service.h"
#include "features/image_tools/local_tools/analysis/image_exif_service.h"
#include "features/image_tools/local_tools/analysis/image_info_service.h"

#include "exiv2_fixtures.h"
#include "local_samples.h"
#include "testing/coro/wait_for_task.h"
#include "testing/sliver_pictures/sliver_pictures.h"

#include "core/file/file_system_error.h"
#include "core/utils/app_errors.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::encodedAs;
using test::withMetadata;
using test::writeFile;
using tolvane::testing::waitForTask;

// The default format has no alpha channel, so an encoded picture reports alpha only when a test
// asks for an RGBA format.
QImage filled(int w, int h, QColor colour, QImage::Format format = QImage::Format_RGB888)
{
    QImage image(w, h, format);
    image.fill(colour);
    return image;
}

TEST(ColorAnalysisTest, UniformColoursAndTendencies)
{
    // Dominant colours are reported as the low corner of a cell 32 levels wide, so 255 comes back
    // as 224 (7 × 32). The colourfulness of 0.1953125 equals 100 / 512, one cell out of 8 × 8 × 8
    // as a percentage.
    const ImageColorAnalysis red = ImageColorAnalysisService::analyzeImage(filled(40, 30, QColor(255, 0, 0)), 8);
    ASSERT_EQ(red.dominantColors.size(), 1);
    EXPECT_EQ(red.dominantColors.first().color, QColor(224, 0, 0));
    EXPECT_DOUBLE_EQ(red.dominantColors.first().ratio, 1.0);
    EXPECT_EQ(red.stats.dominantHue, QStringLiteral("红色"));
    EXPECT_EQ(red.stats.colorTendency, QStringLiteral("暖色调"));
    EXPECT_DOUBLE_EQ(red.stats.colorfulness, 0.1953125);
    EXPECT_DOUBLE_EQ(red.stats.avgSaturation, 1.0);
    EXPECT_DOUBLE_EQ(red.stats.avgBrightness, 0.5);
    EXPECT_DOUBLE_EQ(red.stats.warmRatio, 1.0);

    // Asking for 0 colours still yields one. 128 is already a multiple of 32 and stays as it is.
    // Grey gets the same hue word as red, so the tendency is what tells the two apart.
    const ImageColorAnalysis grey = ImageColorAnalysisService::analyzeImage(filled(10, 10, QColor(128, 128, 128)), 0);
    ASSERT_EQ(grey.dominantColors.size(), 1);
    EXPECT_EQ(grey.dominantColors.first().color, QColor(128, 128, 128));
    EXPECT_EQ(grey.stats.colorTendency, QStringLiteral("中性色调"));
    EXPECT_EQ(grey.stats.dominantHue, QStringLiteral("红色"));

    // Half warm, half cool: a tie is neutral; equal counts sort by the lower packed cell.
    QImage halves = filled(150, 10, QColor(0, 0, 255));
    // Red covers columns 0 to 74 of 150, giving 750 pixels to each colour. The width equals the
    // sample's, so no scaling blends the seam into a third colour. Blue then comes first because
    // its cell packs lower than red's.
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 75; ++x) {
            halves.setPixelColor(x, y, QColor(255, 0, 0));
        }
    }
    const ImageColorAnalysis split = ImageColorAnalysisService::analyzeImage(halves, 16);
    EXPECT_EQ(split.stats.colorTendency, QStringLiteral("中性色调"));
    ASSERT_EQ(split.dominantColors.size(), 2);
    EXPECT_EQ(split.dominantColors.first().color, QColor(0, 0, 224));

    // With every pixel fully transparent the analysis raises instead of returning an empty result.
    EXPECT_THROW(ImageColorAnalysisService::analyzeImage(filled(5, 5, Qt::transparent, QImage::Format_RGBA8888), 4), StateError);
    // Channels go in as 0 to 255 and the hue comes out in degrees, so pure green is 120.
    const auto [h, s, l] = rgbToHsl(0, 255, 0);
    EXPECT_DOUBLE_EQ(h, 120);
    EXPECT_EQ(ImageColorAnalysisService::hueWord(330), QStringLiteral("粉色"));
}

// The sample is 150 pixels wide: of a picture within the bounds but 1 × 32,768, a proportional
// sample was 150 × 4,915,200 pixels, 2.9 GB. A picture longer than 1:8 is sampled squeezed along
// its length, so that every sample pixel still stands for an equal share of all of it: of a
// sliver half red and half blue, each colour keeps half.
TEST(ColorAnalysisTest, AnExtremeShapeIsSampledWholeWithinABound)
{
    // Started before the pictures are made, so the growth it measures covers the test images as
    // well as the samples taken from them.
    const test::PeakMemoryWatch watch;
    for (const test::SliverShape& shape : test::kSliverShapes) {
        const bool tall = shape.size.height() > shape.size.width();
        QImage halves = filled(shape.size.width(), shape.size.height(), QColor(0, 0, 255));
        // The cut runs across the long side: rows for a tall picture, columns for a wide one.
        // Halving a side of 1 pixel would give 0 and paint no red at all.
        for (int y = 0; y < (tall ? shape.size.height() / 2 : shape.size.height()); ++y) {
            for (int x = 0; x < (tall ? shape.size.width() : shape.size.width() / 2); ++x) {
                halves.setPixelColor(x, y, QColor(255, 0, 0));
            }
        }
        const ImageColorAnalysis analysis = ImageColorAnalysisService::analyzeImage(halves, 8);
        ASSERT_EQ(analysis.dominantColors.size(), 2) << shape.name;
        for (const ColorInfo& colour : analysis.dominantColors) {
            // The tolerance leaves room for the sample's middle line to fall on one side of the
            // cut.
            EXPECT_NEAR(colour.ratio, 0.5, 0.01) << shape.name;
        }
    }
    EXPECT_TRUE(watch.grewLessThanMb(test::kSliversMostGrowthMb));
}

// A missing file and an undecodable one raise different types, so callers can tell them apart. The
// good file at the end shows that the same path works when the bytes are valid.
TEST(ColorAnalysisTest, FileFailuresRaise)
{
    QTemporaryDir dir;
    EXPECT_THROW(waitForTask(ImageColorAnalysisService::instance().analyze(dir.filePath("none.png"), 5)), FileSystemError);
    writeFile(dir.filePath("bad.png"), "bad");
    EXPECT_THROW(waitForTask(ImageColorAnalysisService::instance().analyze(dir.filePath("bad.png"), 5)), FormatError);
    writeFile(dir.filePath("ok.png"), encodedAs(filled(20, 20, QColor(0, 200, 0)), "png"));
    EXPECT_EQ(waitForTask(ImageColorAnalysisService::instance().analyze(dir.filePath("ok.png"), 5)).stats.dominantHue,
              QStringLiteral("绿色"));
}

TEST(ExifServiceTest, TagsCategoriesAndGps)
{
    const QByteArray jpeg = withMetadata(encodedAs(filled(16, 16, Qt::white), "jpeg"), {.orientation = 1, .gps = true, .camera = true});
    const ExifData data = ImageExifService::readBytes(jpeg);
    ASSERT_NE(ImageExifService::find(data, "Image Make"), nullptr);
    EXPECT_EQ(ImageExifService::find(data, "Image Make")->printable, QStringLiteral("Tolvane Test Camera"));
    const ExifTag* latitude = ImageExifService::find(data, "GPS GPSLatitude");
    ASSERT_NE(latitude, nullptr);
    // Compared as text with six decimals, so the last bits of the sum of degrees, minutes and
    // seconds don't matter.
    const std::optional<double> north = ImageExifService::parseGpsCoordinate(latitude, ImageExifService::find(data, "GPS GPSLatitudeRef"));
    ASSERT_TRUE(north);
    EXPECT_EQ(QString::number(*north, 'f', 6), QStringLiteral("39.907619"));
    // The reference is read regardless of case and trailing space: "s " still makes the latitude
    // negative.
    const ExifTag south{"GPS GPSLatitudeRef", "s ", std::nullopt};
    EXPECT_LT(*ImageExifService::parseGpsCoordinate(latitude, &south), 0);
    // Degrees and minutes without seconds give no coordinate; the missing part isn't taken as 0.
    const ExifTag two{"GPS GPSLatitude", "", QList<QPair<qint64, qint64>>{{39, 1}, {54, 1}}};
    EXPECT_FALSE(ImageExifService::parseGpsCoordinate(&two, nullptr));
    // A zero denominator, here minutes of 54/0, also gives no coordinate instead of an infinite
    // one.
    const ExifTag zero{"GPS GPSLatitude", "", QList<QPair<qint64, qint64>>{{39, 1}, {54, 0}, {1, 1}}};
    EXPECT_FALSE(ImageExifService::parseGpsCoordinate(&zero, nullptr));

    // The group prefix alone doesn't decide the category: Make, Orientation and Artist share the
    // Image prefix but land in camera, image and other.
    EXPECT_EQ(ImageExifService::categoryForTag("Image Make"), "camera");
    EXPECT_EQ(ImageExifService::categoryForTag("MakerNote Foo"), "camera");
    EXPECT_EQ(ImageExifService::categoryForTag("EXIF FocalPlaneXResolution"), "shooting");
    EXPECT_EQ(ImageExifService::categoryForTag("EXIF ISOSpeedRatings"), "shooting");
    EXPECT_EQ(ImageExifService::categoryForTag("Image Orientation"), "image");
    EXPECT_EQ(ImageExifService::categoryForTag("GPS GPSLatitude"), "gps");
    EXPECT_EQ(ImageExifService::categoryForTag("Image Artist"), "other");
    // "all" is no category of its own; it lets every tag through, including those under "other".
    const ExifData camera = ImageExifService::filter(data, "camera");
    ASSERT_GE(camera.size(), 2);
    EXPECT_EQ(camera.first().name, "Image Make");
    EXPECT_EQ(ImageExifService::filter(data, "all").size(), data.size());

    // The EXIF and Image prefixes are dropped, while GPS and MakerNote stay. Words split where a
    // lower-case letter meets a capital, so GPSLatitudeRef becomes "GPSLatitude Ref" with its run
    // of capitals intact.
    EXPECT_EQ(ImageExifService::formatTagName("EXIF ExposureTime", "缩略图"), "Exposure Time");
    EXPECT_EQ(ImageExifService::formatTagName("Image Make", "缩略图"), "Make");
    EXPECT_EQ(ImageExifService::formatTagName("GPS GPSLatitudeRef", "缩略图"), "GPS GPSLatitude Ref");
    EXPECT_EQ(ImageExifService::formatTagName("MakerNote Foo", "缩略图"), "Maker Note Foo");
    // Latitude comes before longitude. Both values are exact in binary, so their text has no
    // rounding tail.
    EXPECT_TRUE(ImageExifService::mapAddress(39.5, -116.25).startsWith("https://"));
    EXPECT_TRUE(ImageExifService::mapAddress(39.5, -116.25).endsWith("/maps?q=39.5,-116.25"));

    // A picture without EXIF and bytes that are no image both give an empty list, not an
    // exception.
    EXPECT_TRUE(ImageExifService::readBytes(encodedAs(filled(4, 4, Qt::red), "png")).isEmpty());
    EXPECT_TRUE(ImageExifService::readBytes("not an image at all").isEmpty());
}

TEST(ImageInfoServiceTest, FactsAndFormatters)
{
    // The megapixel form depends on size: 12,000,000 gets it and 921,600 doesn't. File sizes
    // divide by 1024, so 1536 is 1.50 KB.
    EXPECT_EQ(ImageInfoService::formatNumber(12345678), "12,345,678");
    EXPECT_EQ(ImageInfoService::formatPixelCount(12000000), "12.00 MP (12,000,000)");
    EXPECT_EQ(ImageInfoService::formatPixelCount(921600), "921,600");
    EXPECT_EQ(ImageInfoService::formatFileSize(1536), "1.50 KB");
    // The aspect ratio below rests on this: 1920 / 120 = 16 and 1080 / 120 = 9.
    EXPECT_EQ(ImageInfoService::gcd(1920, 1080), 120);
    QTemporaryDir dir;
    writeFile(dir.filePath("photo.jpeg"), encodedAs(filled(1920, 1080, Qt::gray), "jpeg"));
    const ImageFileInfo info = waitForTask(ImageInfoService::instance().inspect(dir.filePath("photo.jpeg")));
    EXPECT_EQ(info.format, "JPEG");
    EXPECT_EQ(info.dimensions, QStringLiteral("1920 × 1080"));
    EXPECT_EQ(info.aspectRatio, "16:9");
    EXPECT_FALSE(info.hasAlpha);
    // The red is opaque throughout, yet alpha is reported, because the channel's presence counts
    // and not its values.
    writeFile(dir.filePath("a.png"), encodedAs(filled(4, 4, Qt::red, QImage::Format_RGBA8888), "png"));
    const ImageFileInfo alpha = waitForTask(ImageInfoService::instance().inspect(dir.filePath("a.png")));
    EXPECT_TRUE(alpha.hasAlpha);
    EXPECT_EQ(alpha.numChannels, 4);
    EXPECT_THROW(waitForTask(ImageInfoService::instance().inspect(dir.filePath("none.png"))), FileSystemError);
}

TEST(ImageInfoServiceTest, ChannelsComeFromTheFormatNotThePixels)
{
    QTemporaryDir dir;
    // Grey pixels stored as RGB still count 3 channels; only a greyscale format gives 1. At 16
    // bits it stays 1, since channels are counted and not bytes.
    const struct {
        const char* name;
        QImage image;
        int channels;
        bool alpha;
    } cases[] = {
        {"grey-looking colour", filled(8, 8, Qt::gray), 3, false},
        {"colour", filled(8, 8, Qt::red), 3, false},
        {"grey-looking with alpha", filled(8, 8, Qt::gray, QImage::Format_RGBA8888), 4, true},
        {"greyscale", filled(8, 8, Qt::gray).convertToFormat(QImage::Format_Grayscale8), 1, false},
        {"16-bit greyscale", filled(8, 8, Qt::gray).convertToFormat(QImage::Format_Grayscale16), 1, false},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".png"));
        // The encoder has to keep the pixel format it is given: if it reduced grey RGB to
        // greyscale, the first case would report 1 channel.
        writeFile(path, encodedAs(c.image, "png"));
        const ImageFileInfo info = waitForTask(ImageInfoService::instance().inspect(path));
        EXPECT_EQ(info.numChannels, c.channels) << c.name;
        EXPECT_EQ(info.hasAlpha, c.alpha) << c.name;
    }
}

}  // namespace
}  // namespace tolvane
