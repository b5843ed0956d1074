// The effects, stitching, GIF and overlay tools against ImageMagick on the same files, measured
// in the same run: inputs made here, five rounds, the median time of each side, whole runs from
// file to file; prints "ours / ImageMagick: <ratio>" per task (below 1 means ours is faster).
//
//   1. Gaussian blur at amount 50 (radius 10, σ ≈ 6.67) of a 12-megapixel PNG, written as PNG;
//   2. three JPEGs of different heights side by side, every height brought to the largest,
//      written as JPEG 90;
//   3. a 30-frame 640 × 480 GIF at 100 ms per frame (both file sizes printed too);
//   4. two layers over a 12-megapixel base, centred, written as PNG level 6 (both file sizes printed).
//
// A first argument runs only the tasks whose names contain it (blur, stitch, gif, overlay).
//
// ImageMagick runs with one thread (-limit thread 1), as the tools' pixel work does; a large PNG's
// deflate runs on several threads on our side (ImageMagick's PNG writer has one whatever its limit).
#include "features/image_tools/services/effects/image_effect_service.h"
#include "core/image_codec/encoding/image_output_encoder.h"
#include "features/image_tools/services/gif/gif_maker.h"
#include "features/image_tools/services/overlay/overlay_compositor.h"
#include "core/image_codec/raster/raster_image.h"
#include "features/image_tools/services/stitch/image_stitch_service.h"

#include <QCoreApplication>
#include <QDir>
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

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr int kRounds = 5;
constexpr int kGifFrames = 30;

// Smooth regions, edges and a little noise, roughly what a photo asks of the tools.
QImage photo(int width, int height, int seed, bool alpha = false)
{
    QImage image(width, height, alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    QRandomGenerator random(seed);
    const int channels = alpha ? 4 : 3;
    for (int y = 0; y < height; ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < width; ++x) {
            const double wave = std::sin((x + seed * 37) * 0.004) * std::cos(y * 0.003);
            const int noise = int(random.bounded(9)) - 4;
            const int block = ((x / 250 + y / 250 + seed) % 2) * 30;
            uchar* p = row + channels * x;
            p[0] = uchar(std::clamp(int(120 + 90 * wave) + noise + block, 0, 255));
            p[1] = uchar(std::clamp(int(x * 200 / width) + noise, 0, 255));
            p[2] = uchar(std::clamp(int(y * 220 / height) + noise - block, 0, 255));
            if (alpha) {
                p[3] = uchar(((x / 40 + y / 40) % 2) ? 230 : 140);
            }
        }
    }
    return image;
}

double secondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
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

void writePicture(const QString& path, const QImage& image, int quality)
{
    writeFile(path, ImageOutputEncoder::encode(toRaster(image), path, std::nullopt, quality).bytes);
}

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
    if (c.ours.empty()) {
        return;
    }
    const double ours = median(c.ours);
    const double theirs = median(c.theirs);
    std::printf("%-40s ours %.3f s, ImageMagick %.3f s, ours / ImageMagick: %.2f\n", name, ours, theirs, ours / theirs);
}

// Removes what a round wrote so that every round writes under the same name.
void removeAll(const QString& folder)
{
    QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files)) {
        dir.remove(name);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("ours");
    QDir(dir.path()).mkpath("theirs");
    const QString ours = dir.filePath("ours");
    const QString theirs = dir.filePath("theirs");
    const QStringList oneThread = {"-limit", "thread", "1"};

    const QString big = dir.filePath("big.png");
    writePicture(big, photo(kWidth, kHeight, 1), 100);
    const QStringList stitchInputs = {dir.filePath("s1.jpg"), dir.filePath("s2.jpg"), dir.filePath("s3.jpg")};
    const QSize stitchSizes[] = {{1600, 1200}, {1200, 900}, {1400, 1500}};
    int stitchHeight = 0;
    for (int i = 0; i < 3; ++i) {
        writePicture(stitchInputs[i], photo(stitchSizes[i].width(), stitchSizes[i].height(), 10 + i), 95);
        stitchHeight = std::max(stitchHeight, stitchSizes[i].height());
    }
    QList<GifMakerFrame> gifFrames;
    QStringList gifInputs;
    for (int i = 0; i < kGifFrames; ++i) {
        const QString path = dir.filePath(QStringLiteral("f%1.png").arg(i, 2, 10, QLatin1Char('0')));
        writePicture(path, photo(640, 480, 20 + i), 100);
        gifFrames.append({path, 100});
        gifInputs.append(path);
    }
    const QString layerA = dir.filePath("layer_a.png");
    const QString layerB = dir.filePath("layer_b.png");
    writePicture(layerA, photo(1600, 1000, 60, true), 100);
    writePicture(layerB, photo(900, 700, 61, true), 100);

    const QString filter = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const auto wanted = [&filter](const char* task) { return filter.isEmpty() || QString::fromLatin1(task).contains(filter); };
    Comparison blur, stitch, gif, overlay;
    qint64 oursGifBytes = 0, theirsGifBytes = 0, oursOverlayBytes = 0, theirsOverlayBytes = 0;
    for (int round = 0; round < kRounds; ++round) {
        removeAll(ours);
        removeAll(theirs);
        if (wanted("blur")) {
            blur.ours.push_back(secondsOf([&] {
                ImageEffectOptions options;
                options.inputPath = big;
                options.outputPath = ours + "/blurred.png";
                options.blurAmount = 50;
                const RasterImage rendered = ImageEffectService::render(decodeRasterFile(big), options);
                writeFile(options.outputPath, ImageOutputEncoder::encode(rendered, big, options.outputPath, 90).bytes);
            }));
            blur.theirs.push_back(secondsOf([&] {
                runTool("convert", oneThread + QStringList{big, "-gaussian-blur", "0x6.67", "-define", "png:compression-level=1",
                                                           "-define", "png:compression-filter=4", theirs + "/blurred.png"});
            }));
        }

        if (wanted("stitch")) {
            stitch.ours.push_back(secondsOf([&] {
                StitchByPathsRequest request;
                request.paths = stitchInputs;
                request.outputPath = ours + "/stitched.jpg";
                request.direction = StitchDirection::horizontal;
                request.spacing = 0;
                request.heightMode = "max";
                request.quality = 90;
                const ImageStitchResult result = ImageStitchService::stitchByPathsNow(request);
                if (!result.success) {
                    std::fprintf(stderr, "stitch failed: %s\n", qPrintable(result.error.value_or(QString())));
                    std::exit(1);
                }
            }));
            stitch.theirs.push_back(secondsOf([&] {
                QStringList arguments = oneThread;
                for (int i = 0; i < 3; ++i) {
                    arguments += {"(", stitchInputs[i], "-resize", QStringLiteral("%1x%2!").arg(stitchSizes[i].width()).arg(stitchHeight), ")"};
                }
                arguments += {"+append", "-quality", "90", theirs + "/stitched.jpg"};
                runTool("convert", arguments);
            }));
        }

        if (wanted("gif")) {
            gif.ours.push_back(secondsOf([&] {
                GifMakerRequest request;
                request.frames = gifFrames;
                request.outputDir = ours;
                request.fileName = "animation";
                GifMaker::createNow(request);
            }));
            gif.theirs.push_back(secondsOf([&] {
                runTool("convert", oneThread + QStringList{"-delay", "10", "-loop", "0"} + gifInputs
                                       + QStringList{"-dither", "FloydSteinberg", "-colors", "256", theirs + "/animation.gif"});
            }));
            oursGifBytes = QFile(ours + "/animation.gif").size();
            theirsGifBytes = QFile(theirs + "/animation.gif").size();
        }

        if (wanted("overlay")) {
            overlay.ours.push_back(secondsOf([&] {
                OverlayCompositor::composeToFileNow({{big}, {layerA}, {layerB}}, "center", ours, "_overlay", "无法解析图片");
            }));
            overlay.theirs.push_back(secondsOf([&] {
                runTool("convert", oneThread + QStringList{big, layerA, "-gravity", "center", "-compose", "over", "-composite", layerB,
                                                           "-gravity", "center", "-compose", "over", "-composite", "-define",
                                                           "png:compression-level=6", "-define", "png:compression-filter=4",
                                                           theirs + "/overlay.png"});
            }));
            oursOverlayBytes = QFile(ours + "/overlay_overlay.png").size();
            theirsOverlayBytes = QFile(theirs + "/overlay.png").size();
        }
    }

    report("Gaussian blur, amount 50 (12 MP PNG)", blur);
    report("Stitch 3 JPEGs, height max, JPEG 90", stitch);
    report("GIF, 30 frames 640x480 at 100 ms", gif);
    if (!gif.ours.empty()) {
        std::printf("GIF bytes: ours %lld, ImageMagick %lld\n", (long long)oursGifBytes, (long long)theirsGifBytes);
    }
    if (overlay.ours.empty()) {
        return 0;
    }
    report("Overlay, 2 layers over 12 MP, PNG", overlay);
    // ImageMagick's file is the larger: its deflate does less work for the same level setting.
    std::printf("Overlay PNG bytes: ours %lld, ImageMagick %lld\n", (long long)oursOverlayBytes, (long long)theirsOverlayBytes);
    // The file, deflated in stripes, holds exactly the composed pixels.
    const RasterImage composed = OverlayCompositor::compose({{big}, {layerA}, {layerB}}, "center", "无法解析图片");
    const RasterImage written = decodeRasterFile(ours + "/overlay_overlay.png");
    std::printf("Overlay PNG pixels: %s\n", written.pixels == composed.pixels && written.channels == composed.channels ? "as composed" : "DIFFER");
    return 0;
}
