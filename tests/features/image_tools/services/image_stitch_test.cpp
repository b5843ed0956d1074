// The stitch tool's geometry, size modes, naming and file handling.

#include "features/image_tools/services/stitch/image_stitch_service.h"

#include "tests/core/image_codec/image_samples.h"
#include "testing/coro/wait_for_task.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using tolvane::testing::waitForTask;

// A row or column is as long as its pictures plus the gaps and as thick as its largest picture;
// smaller ones are centred across it.
TEST(StitchGeometry, PlacesPicturesByDirection)
{
    // The width is 100 + 10 + 100 = 210 and the height the taller 80, so the 50-high picture
    // starts at (80 - 50) / 2 = 15.
    const StitchLayout row = stitchLayout({{100, 50}, {100, 80}}, StitchDirection::horizontal, 2, 10);
    EXPECT_EQ(row.canvas, QSize(210, 80));
    EXPECT_EQ(row.positions, (QList<QPoint>{{0, 15}, {110, 0}}));
    // The narrower picture's left edge is (100 - 61) / 2 = 19.5, cut down to 19, and its top is 50
    // + 4 = 54.
    const StitchLayout column = stitchLayout({{100, 50}, {61, 80}}, StitchDirection::vertical, 2, 4);
    EXPECT_EQ(column.canvas, QSize(100, 134));
    EXPECT_EQ(column.positions, (QList<QPoint>{{0, 0}, {19, 54}}));
    // Grid cells share the largest width and height, here 20 × 30, so two columns and three rows
    // give 2 * 20 + 5 = 45 by 3 * 30 + 2 * 5 = 100.
    const StitchLayout five = stitchLayout({{10, 10}, {20, 10}, {10, 30}, {10, 10}, {10, 10}}, StitchDirection::grid, 2, 5);
    EXPECT_EQ(five.canvas, QSize(45, 100));
    // The fifth picture opens the third row at 2 * (30 + 5) = 70 and sits in its cell's top-left
    // corner, not centred.
    EXPECT_EQ(five.positions.last(), QPoint(0, 70));
    // The empty third column still takes its room: 3 * 10 = 30 wide, not 20.
    const StitchLayout two = stitchLayout({{10, 10}, {10, 10}}, StitchDirection::grid, 3, 0);
    EXPECT_EQ(two.canvas, QSize(30, 10));
}

TEST(StitchGeometry, SizeModesPickTheirTarget)
{
    EXPECT_EQ(stitchTargetOf("avg", {100, 200, 600}), 300);
    // The mean 1.5 rounds up to 2.
    EXPECT_EQ(stitchTargetOf("avg", {1, 2}), 2);
    EXPECT_EQ(stitchTargetOf("min", {300, 100, 200}), 100);
    EXPECT_EQ(stitchTargetOf("max", {300, 100, 200}), 300);
    EXPECT_FALSE(stitchTargetOf("none", {1}).has_value());
    // An unknown mode gives no target, just as "none" does.
    EXPECT_FALSE(stitchTargetOf("median", {1}).has_value());
}

TEST(ImageStitchService, NamesKeepTheFileInsideItsFolder)
{
    EXPECT_EQ(ImageStitchService::outputFileName(1718000000000, "_stitched", "jpg"), "stitch_1718000000000_stitched.jpg");
    // What remains of "stitch_5x/../evil.png" is its last path part, so a suffix holding slashes
    // also loses the prefix and the time.
    EXPECT_EQ(ImageStitchService::outputFileName(5, "x/../evil", "png"), "evil.png");
    EXPECT_EQ(ImageStitchService::backgroundOf(QColor::fromRgbF(0.5, 0, 1)), qRgba(128, 0, 255, 255));
}

class ImageStitchFiles : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    QString picture(const QString& name, int w, int h, QColor colour, const char* format = "png")
    {
        // The format has an alpha channel, so a transparent colour survives into a PNG.
        QImage image(w, h, QImage::Format_ARGB32);
        image.fill(colour);
        EXPECT_TRUE(test::writeFile(path(name), test::encodedAs(image, format)));
        return path(name);
    }
    ImageStitchResult byPaths(StitchByPathsRequest request)
    {
        // The request is a copy, so a test can change its own and send it again.
        return waitForTask(ImageStitchService::instance().stitchByPaths(std::move(request)));
    }
    QTemporaryDir dir;
};

TEST_F(ImageStitchFiles, DrawsOverTheBackgroundAndNumbersTakenNames)
{
    StitchByPathsRequest request;
    request.paths = {picture("a.png", 100, 50, Qt::red), picture("b.png", 100, 80, QColor(0, 0, 255, 0))};
    request.outputPath = path("out.png");
    request.background = qRgb(0, 255, 0);
    // Direction and gap are left at their defaults, which lay the pictures in a row 10 apart: 100
    // + 10 + 100 = 210.
    const ImageStitchResult first = byPaths(request);
    ASSERT_TRUE(first.success) << first.error.value_or(QString()).toStdString();
    const QImage out(*first.outputPath);
    EXPECT_EQ(out.size(), QSize(210, 80));
    EXPECT_FALSE(out.hasAlphaChannel());
    // The 50-high red picture is centred in 80, so it begins at row 15 and the background shows
    // above it.
    EXPECT_EQ(out.pixelColor(0, 15), QColor(Qt::red));
    EXPECT_EQ(out.pixelColor(0, 0), QColor(0, 255, 0));
    EXPECT_EQ(out.pixelColor(150, 40), QColor(0, 255, 0));  // a transparent picture shows the background
    // The same request meets its own earlier output and takes the next free name instead of
    // replacing it.
    EXPECT_EQ(byPaths(request).outputPath.value_or(QString()), path("out_1.png"));
    request.background.reset();
    request.outputPath = path("white.jpg");
    // Widths go to the larger 100 and heights to the smaller 50, so both pictures become 100 × 50
    // and the canvas 210 × 50.
    request.widthMode = "max";
    request.heightMode = "min";
    const ImageStitchResult white = byPaths(request);
    ASSERT_TRUE(white.success);
    const QImage stretched(*white.outputPath);
    EXPECT_EQ(stretched.size(), QSize(210, 50));
    // The gap covers x 100 to 109. JPEG is lossy, so the check allows for a near white.
    EXPECT_GT(QColor(stretched.pixel(105, 25)).lightness(), 240);  // the gap shows white
}

TEST_F(ImageStitchFiles, RefusesBadInputsWithTheirMessages)
{
    const QString good = picture("a.png", 10, 10, Qt::red);
    ASSERT_TRUE(test::writeFile(path("bad.png"), "not a picture"));
    StitchByPathsRequest request;
    request.outputPath = path("out.png");
    EXPECT_EQ(byPaths(request).error.value_or(QString()), "没有输入图片");
    request.paths = {good, path("gone.png")};
    EXPECT_EQ(byPaths(request).error.value_or(QString()), "文件不存在: " + path("gone.png"));
    request.paths = {good, path("bad.png")};
    EXPECT_EQ(byPaths(request).error.value_or(QString()), "无法解析图片: " + path("bad.png"));
    request.paths = {good, good};
    request.outputPath = path("out.tiff");
    EXPECT_EQ(byPaths(request).error.value_or(QString()), "不支持的输出格式: .tiff");
    EXPECT_TRUE(QDir(dir.path()).entryList({"out*"}).isEmpty());

    ImageStitchRequest webp;
    // The input is missing as well, so the message shows that the format is checked before the
    // files.
    webp.images = {{path("gone.png"), "gone.png"}};
    webp.outputDir = dir.path();
    webp.format = "WebP";
    EXPECT_EQ(waitForTask(ImageStitchService::instance().stitch(webp)).error.value_or(QString()), "不支持的输出格式: WebP");
}

TEST_F(ImageStitchFiles, StitchNamesTheFileByTimeAndSuffix)
{
    ImageStitchRequest request;
    request.images = {{picture("a.jpg", 10, 10, Qt::red, "jpeg"), "a.jpg"}, {picture("b.png", 10, 20, Qt::blue), "b.png"}};
    request.outputDir = dir.path();
    request.format = "PNG";
    request.suffix = "_stitched";
    request.direction = StitchDirection::vertical;
    const ImageStitchResult result = waitForTask(ImageStitchService::instance().stitch(request));
    ASSERT_TRUE(result.success) << result.error.value_or(QString()).toStdString();
    const QString name = QFileInfo(*result.outputPath).fileName();
    // The time differs on each run, so the pattern fixes its 13 digits but not their value, and
    // the upper-case format must give a lower-case extension.
    EXPECT_TRUE(QRegularExpression("^stitch_\\d{13}_stitched\\.png$").match(name).hasMatch()) << name.toStdString();
    // The default gap of 10 applies here too: 10 + 10 + 20 = 40 high.
    EXPECT_EQ(QImage(*result.outputPath).size(), QSize(10, 40));
}

}  // namespace
}  // namespace tolvane
