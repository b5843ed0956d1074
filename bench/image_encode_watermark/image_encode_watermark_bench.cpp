// The image tools' output encoder and picture watermark against ImageMagick on the same files,
// measured in the same run: a 12-megapixel picture made here, five rounds, the median time of
// each side; prints "ours / ImageMagick: <ratio>" per task (below 1 means ours is faster).
//
//   1. JPEG at quality 90, and PNG at level 1 with the Paeth filter (decoded pixels must match);
//   2. a picture watermark at 50 % opacity, bottom right, 20 from the edges, written as JPEG 90.
//
// ImageMagick runs with one thread (-limit thread 1), as the tools do.
#include "core/image_codec/encoding/image_output_encoder.h"
#include "core/image_codec/raster/raster_image.h"
#include "features/image_tools/services/watermark/watermark_renderer.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

using namespace tolvane;

namespace {

// 4000 x 3000 is the 12 million pixels that the report names in main spell out as "12 MP". Those
// names are plain text, so a change here has to be carried over to them.
constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
// An odd count gives median() a true middle value: with five rounds it picks the third smallest.
constexpr int kRounds = 5;
constexpr int kMarkWidth = 800;
constexpr int kMarkHeight = 300;

// Smooth regions, edges and a little noise, roughly what a photo asks of an encoder.
QImage photo()
{
    QImage image(kWidth, kHeight, QImage::Format_RGB888);
    // The fixed seed yields the same noise on each run, so times and file sizes stay comparable
    // between runs.
    QRandomGenerator random(7);
    for (int y = 0; y < kHeight; ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < kWidth; ++x) {
            const double wave = std::sin(x * 0.004) * std::cos(y * 0.003);
            // bounded(9) gives 0 to 8, so the noise lies between -4 and 4. One value serves all
            // three channels of a pixel, which makes the grain grey rather than coloured.
            const int noise = int(random.bounded(9)) - 4;
            const int block = ((x / 250 + y / 250) % 2) * 30;
            // The clamp matters most for green and blue. Green at x = 0 with noise -4 would be -4,
            // and the cast to uchar would turn that into 252, a bright speck in a dark area.
            row[3 * x] = uchar(std::clamp(int(120 + 90 * wave) + noise + block, 0, 255));
            row[3 * x + 1] = uchar(std::clamp(int(x * 200 / kWidth) + noise, 0, 255));
            row[3 * x + 2] = uchar(std::clamp(int(y * 220 / kHeight) + noise - block, 0, 255));
        }
    }
    return image;
}

QImage mark()
{
    // Both colours are partly transparent (alpha 230 and 160), so the watermark task has to
    // combine the mark's own alpha with the 50 % opacity.
    QImage image(kMarkWidth, kMarkHeight, QImage::Format_RGBA8888);
    for (int y = 0; y < kMarkHeight; ++y) {
        for (int x = 0; x < kMarkWidth; ++x) {
            const bool ink = ((x / 40) + (y / 40)) % 2 == 0;
            image.setPixelColor(x, y, ink ? QColor(255, 255, 255, 230) : QColor(20, 40, 200, 160));
        }
    }
    return image;
}

double secondsOf(const std::function<void()>& work)
{
    // steady_clock never runs backwards, so a change of the system time during a round cannot
    // distort a measurement.
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // -1 waits without a time limit, since the default of 30 seconds could cut off a slow tool. A
    // program that cannot be started also ends up here, because waitForFinished then returns
    // false.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), process.readAllStandardError().constData());
        std::exit(1);
    }
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

// Takes a copy because sorting reorders the values. The list must not be empty.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Comparison {
    std::vector<double> ours, theirs;
};

void report(const char* name, const Comparison& c)
{
    const double ours = median(c.ours);
    const double theirs = median(c.theirs);
    std::printf("%-34s ours %.3f s, ImageMagick %.3f s, ours / ImageMagick: %.2f\n", name, ours, theirs, ours / theirs);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString source = dir.filePath("source.png");
    const QString sourceJpeg = dir.filePath("source.jpg");
    const QString markPath = dir.filePath("mark.png");
    {
        // The block ends the life of the decoded picture before the first round, so it takes no
        // memory while the tasks are timed.
        const RasterImage picture = toRaster(photo());
        writeFile(source, ImageOutputEncoder::encode(picture, source, std::nullopt, 100).bytes);
        writeFile(sourceJpeg, ImageOutputEncoder::encode(picture, sourceJpeg, std::nullopt, 95).bytes);
        writeFile(markPath, ImageOutputEncoder::encode(toRaster(mark()), markPath, std::nullopt, 100).bytes);
    }
    const QString oursJpeg = dir.filePath("ours.jpg");
    const QString oursPng = dir.filePath("ours.png");
    const QString oursMarked = dir.filePath("ours_marked.jpg");
    const QString theirsJpeg = dir.filePath("theirs.jpg");
    const QString theirsPng = dir.filePath("theirs.png");
    const QString theirsMarked = dir.filePath("theirs_marked.jpg");
    const QStringList oneThread = {"-limit", "thread", "1"};

    Comparison jpeg, png, watermark;
    for (int round = 0; round < kRounds; ++round) {
        // Each side goes from a file on disk to a file on disk, so decoding and writing count as
        // well as encoding. The two sides alternate within a round, which spreads a slow phase of
        // the machine over both.
        jpeg.ours.push_back(secondsOf([&] {
            writeFile(oursJpeg, ImageOutputEncoder::encode(decodeRasterFile(source), oursJpeg, std::nullopt, 90).bytes);
        }));
        jpeg.theirs.push_back(secondsOf([&] { runTool("convert", oneThread + QStringList{source, "-quality", "90", theirsJpeg}); }));

        png.ours.push_back(secondsOf([&] {
            writeFile(oursPng, ImageOutputEncoder::encode(decodeRasterFile(source), oursPng, std::nullopt, 90).bytes);
        }));
        png.theirs.push_back(secondsOf([&] {
            // In the PNG format filter type 4 is Paeth.
            runTool("convert", oneThread + QStringList{source, "-define", "png:compression-level=1", "-define",
                                                       "png:compression-filter=4", theirsPng});
        }));

        watermark.ours.push_back(secondsOf([&] {
            RasterImage photo = decodeRasterFile(sourceJpeg);
            const RasterImage logo = decodeRasterFile(markPath);
            // The mark's share of the picture width is 800 / 4000 = 0.2, which corresponds to the
            // unscaled mark that composite lays on. The drawing changes photo itself, which is
            // then encoded.
            renderImageWatermark(photo, logo, double(kMarkWidth) / kWidth, 0.5, WatermarkPosition::bottomRight, 20, 20);
            writeFile(oursMarked, ImageOutputEncoder::encode(photo, oursMarked, std::nullopt, 90).bytes);
        }));
        watermark.theirs.push_back(secondsOf([&] {
            // composite takes the overlay first and the background second. With gravity southeast
            // the +20+20 counts inwards from the right and bottom edges.
            runTool("composite", oneThread + QStringList{"-dissolve", "50", "-gravity", "southeast", "-geometry", "+20+20",
                                                         markPath, sourceJpeg, "-quality", "90", theirsMarked});
        }));
    }

    // Both PNGs hold the same pixels.
    QProcess compare;
    // compare prints the metric on standard error and exits with 1 when the pictures differ, so
    // runTool, which ends the program on a nonzero code, would not do here. "null:" discards the
    // difference picture.
    compare.start("compare", {"-metric", "AE", oursPng, theirsPng, "null:"});
    compare.waitForFinished(-1);
    const QByteArray difference = compare.readAllStandardError().trimmed();
    std::printf("PNG pixels differing from ImageMagick's (compare -metric AE): %s\n", difference.constData());
    std::printf("PNG bytes: ours %lld, ImageMagick %lld\n", (long long)QFile(oursPng).size(), (long long)QFile(theirsPng).size());

    report("JPEG quality 90 (12 MP)", jpeg);
    report("PNG level 1, Paeth (12 MP)", png);
    report("50 % picture watermark, JPEG 90", watermark);
    // Only the pixel comparison decides the exit code; a slow result still returns 0. An error
    // message from compare is not "0" either and so counts as a failure.
    return difference == "0" ? 0 : 1;
}
