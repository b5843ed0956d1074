/*
 * The tests run the compress and metadata removal services on files in a temporary directory and
 * read the results back from disk. Inputs come from the sample helpers; withMetadata adds Exif,
 * GPS, XMP and a comment where a test needs them, and metadataIn tells what survived. Service
 * calls are tasks that waitForTask runs to their result. Output names depend on the files already
 * in the directory, so the order of calls inside a test matters.
 */
#include "core/image_codec/files/exif_entries.h"
#include "features/image_tools/local_tools/optimization/compress_actions.h"
#include "features/image_tools/local_tools/optimization/image_compress_service.h"
#include "features/image_tools/local_tools/optimization/image_metadata_remove_service.h"

#include "exiv2_fixtures.h"
#include "local_samples.h"
#include "testing/coro/wait_for_task.h"

#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::busyImage;
using test::decoded;
using test::encodedAs;
using test::metadataIn;
using test::readFile;
using test::withMetadata;
using test::writeFile;
using tolvane::testing::waitForTask;

// Stored 40 × 20 with a red left half: orientation 6 shows it 20 × 40 with red on top.
QImage markedImage()
{
    QImage image(40, 20, QImage::Format_RGB888);
    image.fill(Qt::blue);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            image.setPixelColor(x, y, Qt::red);
        }
    }
    return image;
}

// Each test gets a new fixture object and so its own empty directory, which is deleted with it.
class OptimizationServicesTest : public ::testing::Test {
protected:
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        // EXPECT and not ASSERT, since ASSERT returns without a value and does not compile in a
        // function that has to return one.
        EXPECT_TRUE(writeFile(path, bytes));
        return path;
    }
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir dir;
};

TEST_F(OptimizationServicesTest, FittedSizesNeverGrow)
{
    // The smaller of the two ratios sets the scale: 1920/4000 is 0.48 and 1080/3000 is 0.36, so
    // the result is 1440 × 1080.
    EXPECT_EQ(ImageCompressService::fittedSize({4000, 3000}, 1920, 1080), QSize(1440, 1080));
    EXPECT_EQ(ImageCompressService::fittedSize({1000, 2000}, 1920, 1080), QSize(540, 1080));
    EXPECT_EQ(ImageCompressService::fittedSize({800, 600}, 1920, 1080), QSize(800, 600));
    EXPECT_EQ(ImageCompressService::fittedSize({800, 600}, std::nullopt, std::nullopt), QSize(800, 600));
    EXPECT_EQ(ImageCompressService::fittedSize({800, 600}, 0, 300), QSize(400, 300));  // 0: no limit on that side
}

TEST_F(OptimizationServicesTest, CompressNamesUprightAndDropsEveryMetadataBlock)
{
    const QByteArray jpeg = withMetadata(encodedAs(markedImage(), "jpeg", 95),
                                         {.orientation = 6, .gps = true, .camera = true, .xmp = true, .comment = true});
    // Guards the checks further down: if the input carried no metadata, its absence in the output
    // would prove nothing.
    ASSERT_TRUE(metadataIn(jpeg).gps && metadataIn(jpeg).xmp && metadataIn(jpeg).comment);
    const QString input = write("IMG_1.JPG", jpeg);
    const ImageCompressResult result =
        waitForTask(ImageCompressService::instance().compress({.inputPath = input, .quality = 80}));
    ASSERT_TRUE(result.success) << result.error.value_or(QString()).toStdString();
    EXPECT_EQ(*result.outputPath, dir.filePath("IMG_1_compressed.jpg"));
    const QByteArray out = readFile(*result.outputPath);
    EXPECT_EQ(*result.compressedSize, out.size());
    const test::FoundMetadata found = metadataIn(out);
    EXPECT_FALSE(found.exif || found.gps || found.xmp || found.comment);
    QImageReader reader(*result.outputPath);
    // With automatic turning off, the stored pixels themselves have to be upright, not just shown
    // so through a tag.
    reader.setAutoTransform(false);
    const QImage shown = reader.read();
    EXPECT_EQ(shown.size(), QSize(20, 40));
    EXPECT_GT(shown.pixelColor(10, 5).red(), 200);  // the red half is on top

    const QString webp = write("photo.webp", encodedAs(busyImage(30, 20), "webp"));
    const ImageCompressResult fromWebp = waitForTask(ImageCompressService::instance().compress({.inputPath = webp}));
    ASSERT_TRUE(fromWebp.success);
    EXPECT_EQ(*fromWebp.outputPath, dir.filePath("photo_compressed.jpg"));
    EXPECT_EQ(readFile(*fromWebp.outputPath).left(2), QByteArray("\xFF\xD8"));
    // The same input again: photo_compressed.jpg is taken by now, so the name gets a number.
    const ImageCompressResult again = waitForTask(ImageCompressService::instance().compress({.inputPath = webp}));
    EXPECT_EQ(*again.outputPath, dir.filePath("photo_compressed_1.jpg"));

    // A file that is no picture is told in the tables' words, not the decoder's English.
    EXPECT_EQ(waitForTask(ImageCompressService::instance().compress({.inputPath = write("t.jpg", "text")})).error,
              QStringLiteral("无法解析图片"));
    EXPECT_EQ(waitForTask(ImageCompressService::instance().compress({.inputPath = dir.filePath("gone.jpg")})).error,
              QStringLiteral("输入文件不存在: ") + dir.filePath("gone.jpg"));
}

TEST_F(OptimizationServicesTest, CompressShrinksAndKeepsAnimations)
{
    const QString big = write("big.png", encodedAs(busyImage(400, 300, true), "png"));
    // 200/400 is 0.5 and 200/300 about 0.67, so the width decides and gives 200 × 150.
    const ImageCompressResult shrunk = waitForTask(
        ImageCompressService::instance().compress({.inputPath = big, .quality = 80, .maxWidth = 200, .maxHeight = 200}));
    ASSERT_TRUE(shrunk.success);
    const QImage out = decoded(readFile(*shrunk.outputPath));
    EXPECT_EQ(out.size(), QSize(200, 150));
    EXPECT_TRUE(out.hasAlphaChannel());

    QList<GifFrame> frames;
    for (int i = 0; i < 3; ++i) {
        // busyImage restarts from the same seed, so the three frames hold equal pixels; the count
        // of 3 below shows that equal frames are not merged.
        frames.append({toRaster(busyImage(60, 40)), 10 + i});
    }
    const QString gif = write("anim.gif", writeGif(frames, 0));
    const ImageCompressResult animated =
        waitForTask(ImageCompressService::instance().compress({.inputPath = gif, .maxWidth = 30, .maxHeight = 30}));
    ASSERT_TRUE(animated.success);
    EXPECT_EQ(*animated.outputPath, dir.filePath("anim_compressed.gif"));
    QImageReader reader(*animated.outputPath);
    EXPECT_EQ(reader.imageCount(), 3);
    EXPECT_EQ(reader.read().size(), QSize(30, 20));
}

TEST_F(OptimizationServicesTest, AnAnimationPastTheRasterBudgetIsRefusedBeforeAFrameIsDecoded)
{
    // Twelve one-pixel frames on an 8000 × 8000 screen: 3 GB as RGBA canvases.
    IndexedGif dots;
    dots.screen = QSize(8000, 8000);
    dots.globalPalette = {qRgb(0, 0, 0), qRgb(255, 0, 0)};
    for (int i = 0; i < 12; ++i) {
        // One-pixel frames keep the file tiny, while each composed canvas would take 8000 × 8000 ×
        // 4 bytes, that is 256 MB.
        GifIndexedFrame frame;
        frame.area = QRect(i, i, 1, 1);
        frame.indices = QByteArray(1, '\1');
        dots.frames.append(frame);
    }
    const QString gif = write("dots.gif", writeIndexedGif(dots));
    rusage usage{};
    // ru_maxrss is the highest memory use of the process so far and does not fall, so the
    // difference of two readings is what the call added to that peak.
    getrusage(RUSAGE_SELF, &usage);
    const long peakBefore = usage.ru_maxrss;
    const ImageCompressResult result = waitForTask(ImageCompressService::instance().compress({.inputPath = gif}));
    EXPECT_FALSE(result.success);
    getrusage(RUSAGE_SELF, &usage);
    // Linux counts in KB: the limit of 204800 lies below the 250000 that a single canvas needs.
    EXPECT_LT(usage.ru_maxrss - peakBefore, 200 * 1024) << "KB more at the peak: a 256 MB canvas was composed";
}

// A screenshot-like picture: flat areas and text-like strokes in a 16-colour palette, saved as an
// indexed PNG at the tightest level, as screenshot tools and optimisers save them.
QByteArray palettePng(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(0xF5, 0xF5, 0xF5));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // A solid band fills the top 40 rows. Below it, cells of 7 × 11 pixels are inked when
            // the sum of their column and row divides by 5, with gaps left at the right and bottom
            // as between letters. At y = 44 the cell row is 4, so cell column 1 is inked, at x = 7
            // to 10.
            if (y < 40) {
                image.setPixelColor(x, y, QColor(0x20, 0x40, 0x80));
            } else if ((x / 7 + y / 11) % 5 == 0 && x % 7 < 4 && y % 11 < 8) {
                image.setPixelColor(x, y, QColor::fromHsv((x * 3 + y) % 16 * 22, 160, 120));
            }
        }
    }
    // So few colours fit into 256 palette entries, and ThresholdDither adds no dither noise. For
    // PNG, Qt takes quality 0 as the strongest compression.
    return encodedAs(image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither), "png", 0);
}

TEST_F(OptimizationServicesTest, CompressNeverWritesAFileLargerThanItsInput)
{
    const QByteArray original = palettePng(800, 600);
    const QString input = write("screenshot.png", original);
    for (const int quality : {80, 50, 10}) {
        const ImageCompressResult result =
            waitForTask(ImageCompressService::instance().compress({.inputPath = input, .quality = quality}));
        if (result.success) {
            EXPECT_LE(QFile(*result.outputPath).size(), original.size()) << quality;
            // Removed so that the final listing shows only what a refused run may have left
            // behind.
            QFile::remove(*result.outputPath);
        } else {
            EXPECT_EQ(result.error, QStringLiteral("原文件已小于此设置能压缩到的大小，未生成新文件")) << quality;
        }
    }
    EXPECT_EQ(files(), QStringList{"screenshot.png"});
}

TEST_F(OptimizationServicesTest, PngKeepsProfileAndTextButNotMetadataText)
{
    QImage picture = busyImage(20, 20, true);
    picture.setColorSpace(QColorSpace(QColorSpace::DisplayP3));
    picture.setText("Title", "Harbour");
    // This keyword and the next are the usual PNG text entries for XMP and Exif, so they have to
    // go while an ordinary Title stays.
    picture.setText("XML:com.adobe.xmp", "<x:xmpmeta/>");
    picture.setText("Raw profile type exif", "exif 12 0000");
    const QString input = write("scan.png", encodedAs(picture, "png"));
    for (const bool viaMetadata : {false, true}) {
        QString output;
        if (viaMetadata) {
            const ImageMetadataRemoveResult r = waitForTask(
                ImageMetadataRemoveService::instance().remove({.inputPath = input, .outputFolder = dir.path()}));
            ASSERT_TRUE(r.success);
            output = *r.outputPath;
        } else {
            const ImageCompressResult r = waitForTask(ImageCompressService::instance().compress({.inputPath = input}));
            ASSERT_TRUE(r.success);
            output = *r.outputPath;
        }
        const QImage out = decoded(readFile(output));
        EXPECT_EQ(out.text("Title"), QStringLiteral("Harbour")) << viaMetadata;
        EXPECT_TRUE(out.text("XML:com.adobe.xmp").isEmpty()) << viaMetadata;
        EXPECT_TRUE(out.text("Raw profile type exif").isEmpty()) << viaMetadata;
        EXPECT_EQ(out.colorSpace(), QColorSpace(QColorSpace::DisplayP3)) << viaMetadata;
    }
}

TEST_F(OptimizationServicesTest, MetadataRemovalKeepsOrDropsTheOrientation)
{
    const QByteArray jpeg = withMetadata(encodedAs(markedImage(), "jpeg", 95),
                                         {.orientation = 6, .gps = true, .camera = true, .xmp = true, .comment = true});
    const QString input = write("IMG_2.JPEG", jpeg);
    EXPECT_TRUE(hasExifMetadata(jpeg));
    EXPECT_FALSE(hasExifMetadata(encodedAs(markedImage(), "jpeg")));
    EXPECT_TRUE(hasExifMetadata(withMetadata(encodedAs(markedImage(), "jpeg"), {.gps = true})));

    // Keeping the orientation means turning the pixels, not keeping the tag: the output measures
    // 20 × 40 and holds no Exif at all.
    const ImageMetadataRemoveResult kept = waitForTask(ImageMetadataRemoveService::instance().remove(
        {.inputPath = input, .keepOrientation = true, .outputFolder = dir.path()}));
    ASSERT_TRUE(kept.success) << kept.error.value_or(QString()).toStdString();
    EXPECT_EQ(*kept.outputPath, dir.filePath("IMG_2_clean.jpeg"));
    EXPECT_EQ(QSize(*kept.width, *kept.height), QSize(20, 40));
    const test::FoundMetadata found = metadataIn(readFile(*kept.outputPath));
    EXPECT_FALSE(found.exif || found.gps || found.xmp || found.comment);

    // Without it the stored 40 × 20 pixels come out unturned. The empty suffix yields IMG_2.jpeg,
    // a different file from IMG_2.JPEG where names are case-sensitive.
    const ImageMetadataRemoveResult dropped = waitForTask(ImageMetadataRemoveService::instance().remove(
        {.inputPath = input, .keepOrientation = false, .outputFolder = dir.path(), .suffix = ""}));
    ASSERT_TRUE(dropped.success);
    EXPECT_EQ(*dropped.outputPath, dir.filePath("IMG_2.jpeg"));
    EXPECT_EQ(decoded(readFile(*dropped.outputPath)).size(), QSize(40, 20));
    // IMG_2.jpeg is now taken, so this run gets _1.
    const ImageMetadataRemoveResult same = waitForTask(ImageMetadataRemoveService::instance().remove(
        {.inputPath = input, .outputFolder = dir.path(), .suffix = ""}));
    EXPECT_EQ(*same.outputPath, dir.filePath("IMG_2_1.jpeg"));
    EXPECT_EQ(readFile(input), jpeg);  // the input is never touched

    const QString webp = write("w.webp", encodedAs(busyImage(10, 10), "webp"));
    // WebP becomes PNG here, whereas compressing turns it into JPEG.
    const ImageMetadataRemoveResult png = waitForTask(
        ImageMetadataRemoveService::instance().remove({.inputPath = webp, .outputFolder = dir.path()}));
    EXPECT_EQ(*png.outputPath, dir.filePath("w_clean.png"));
    // The wording differs by one character from the compress service's message for unreadable
    // input.
    EXPECT_EQ(waitForTask(ImageMetadataRemoveService::instance().remove({.inputPath = write("bad.png", "x"), .outputFolder = dir.path()}))
                  .error,
              QStringLiteral("无法解码图片"));
}

TEST_F(OptimizationServicesTest, OrientationsMapStoredPixelsToDisplay)
{
    QImage stored(3, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            stored.setPixel(x, y, qRgb(x * 50, y * 50, 0));
        }
    }
    // Value 5 swaps the axes, (x, y) to (y, x); 7 swaps them and reverses both, so (0, 0) goes to
    // (1, 2); 6 is a quarter turn clockwise.
    const QImage transposed = ImageMetadataRemoveService::applyOrientation(stored, 5);
    const QImage transverse = ImageMetadataRemoveService::applyOrientation(stored, 7);
    const QImage turned = ImageMetadataRemoveService::applyOrientation(stored, 6);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(transposed.pixel(y, x), stored.pixel(x, y));
            EXPECT_EQ(transverse.pixel(2 - 1 - y, 3 - 1 - x), stored.pixel(x, y));
        }
    }
    EXPECT_EQ(turned.size(), QSize(2, 3));
    EXPECT_EQ(turned.pixel(1, 0), stored.pixel(0, 0));  // the top row becomes the right column
    // 9 lies outside the Exif range of 1 to 8 and leaves the picture unchanged.
    EXPECT_EQ(ImageMetadataRemoveService::applyOrientation(stored, 9), stored);
}

TEST_F(OptimizationServicesTest, BatchFileHelpers)
{
    EXPECT_EQ(CompressActions::formatBytes(1023), "1023 B");
    EXPECT_EQ(CompressActions::formatBytes(1024), "1.0 KB");
    EXPECT_EQ(CompressActions::formatBytes(1536), "1.5 KB");
    // The unit is chosen before rounding: 1048575 / 1024 is about 1023.999, still KB, and one
    // decimal makes it 1024.0.
    EXPECT_EQ(CompressActions::formatBytes(1048575), "1024.0 KB");
    EXPECT_EQ(CompressActions::formatBytes(5242880), "5.00 MB");
    // Without an output folder there is no path to build; with one, webp turns into jpg and JPG
    // into lower case.
    EXPECT_FALSE(CompressActions::buildOutputPath("/a/photo.webp", std::nullopt, "_compressed"));
    EXPECT_EQ(*CompressActions::buildOutputPath("/a/photo.webp", QStringLiteral("/out"), "_compressed"), "/out/photo_compressed.jpg");
    EXPECT_EQ(*CompressActions::buildOutputPath("/a/IMG_1.JPG", QStringLiteral("/out"), "_compressed"), "/out/IMG_1_compressed.jpg");

    // The folders must exist first, since opening a file for writing does not create them.
    QDir(dir.path()).mkpath("tree/sub");
    write("tree/a.JPG", "x");
    write("tree/b.txt", "x");
    write("tree/sub/c.webp", "x");
    // A link back up must not loop.
    QFile::link(dir.filePath("tree"), dir.filePath("tree/sub/loop"));
    // The .txt file is filtered out, the upper-case .JPG is matched, and paths keep their spelling
    // on disk.
    const QStringList found = CompressActions::resolveDroppedPathsNow({dir.filePath("tree")}, CompressActions::compressExtensions());
    EXPECT_EQ(found, QStringList({dir.filePath("tree/a.JPG"), dir.filePath("tree/sub/c.webp")}));
    // The second list names files to leave out. In the result, at is the index into found, 1 for
    // c.webp, not the position 0 in listed, so it can be used to look the path up again.
    const QList<CompressActions::FileSize> listed = CompressActions::fileSizesNow(found, {dir.filePath("tree/a.JPG")});
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed.first().at, 1);
    const CompressFileEntry entry = CompressActions::entryOf(found.at(listed.first().at), listed.first().size);
    EXPECT_EQ(entry.extension, "webp");
    EXPECT_EQ(entry.name, "c.webp");
    EXPECT_EQ(entry.size, QFileInfo(found.at(1)).size());
}

}  // namespace
}  // namespace tolvane
