// The convert tools' local encoder against ImageMagick on the same files, measured in the same
// run: a 12-megapixel picture made here, five rounds (more for a task of a tenth of a second),
// the median time of each side; prints "ours / reference: <ratio>" per task (below 1 means ours
// is faster).
//
//   1. PNG level 9 Paeth, JPEG 85 at 4:4:4, BMP, TIFF and GIF (256 colours, Floyd–Steinberg);
//      PNG, BMP and TIFF pixels must equal the source's (compare -metric AE = 0);
//   2. an animated GIF re-encoded with its palettes, against gifsicle;
//   3. forty images to JPEG 85 one after another through the coordinator (what the batch page
//      runs), against one mogrify call; and against mogrify asked for full-resolution chroma, the
//      4:4:4 our encoder always writes (mogrify's own choice at quality 85 is 4:2:0, half the
//      chroma to transform and code).
//
// ImageMagick runs with one thread (-limit thread 1), as the encoder does. A first argument runs
// only the tasks whose names contain it: convert_image_encoder_bench TIFF
#include "features/convert/data/coordinator/image_convert_coordinator.h"
#include "features/convert/data/image/decoded_image.h"
#include "features/convert/data/image/image_convert_service.h"
#include "core/file/utils/bounded_file_read.h"
#include "core/image_codec/encoding/gif_writer.h"
#include "core/image_codec/raster/raster_image.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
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
// A picture task of a tenth of a second runs more rounds, until both sides together have run
// about three seconds: five rounds that short say as much about what else the machine did at
// that moment as about the task.
constexpr double kLeastSeconds = 3.0;
constexpr int kMostRounds = 15;
constexpr int kBatchImages = 40;
constexpr int kBatchWidth = 1600;
constexpr int kBatchHeight = 1200;

QImage photo(int width, int height, quint32 seed)
{
    QImage image(width, height, QImage::Format_RGB888);
    QRandomGenerator random(seed);
    for (int y = 0; y < height; ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < width; ++x) {
            const double wave = std::sin(x * 0.004) * std::cos(y * 0.003);
            const int noise = int(random.bounded(9)) - 4;
            const int block = ((x / 250 + y / 250) % 2) * 30;
            row[3 * x] = uchar(std::clamp(int(120 + 90 * wave) + noise + block, 0, 255));
            row[3 * x + 1] = uchar(std::clamp(int(x * 200 / width) + noise, 0, 255));
            row[3 * x + 2] = uchar(std::clamp(int(y * 220 / height) + noise - block, 0, 255));
        }
    }
    return image;
}

// Eight 400 × 300 frames, each with its own small palette.
IndexedGif animation()
{
    IndexedGif gif;
    gif.screen = QSize(400, 300);
    gif.loopCount = 0;
    QRandomGenerator random(3);
    for (int f = 0; f < 8; ++f) {
        GifIndexedFrame frame;
        for (int i = 0; i < 64; ++i) {
            frame.palette.append(qRgb(int(random.bounded(256)), (i * 4) & 255, (f * 30) & 255));
        }
        frame.area = QRect(0, 0, 400, 300);
        frame.indices.resize(400 * 300);
        for (int y = 0; y < 300; ++y) {
            for (int x = 0; x < 400; ++x) {
                frame.indices[y * 400 + x] = char(((x + f * 7) / 8 + y / 8) % 64);
            }
        }
        frame.delayCs = 8;
        gif.frames.append(frame);
    }
    return gif;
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

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        std::exit(1);
    }
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Comparison {
    std::vector<double> ours, theirs;
};

void report(const char* name, const char* reference, const Comparison& c)
{
    const double ours = median(c.ours);
    const double theirs = median(c.theirs);
    std::printf("%-40s ours %.3f s, %s %.3f s, ours / %s: %.2f\n", name, ours, reference, theirs, reference, ours / theirs);
}

QByteArray pixelDifference(const QString& a, const QString& b)
{
    QProcess compare;
    compare.start("compare", {"-metric", "AE", a, b, "null:"});
    compare.waitForFinished(-1);
    return compare.readAllStandardError().trimmed();
}

// Our side of a file conversion as the service runs it: read (as it reads an input), decode what
// the output needs, encode and write at the first free name (the round before removes the file).
void convertFile(const QString& input, const QString& output, ImageOutputFormat format, bool lossless, int quality)
{
    const DecodedImage decoded = decodeAllFrames(readFileBounded(input, kRasterFileBytesLimit), ImageConvertService::scopeFor(format));
    if (ImageConvertService::writeEncoded(decoded, lossless, quality, format, output).path != output) {
        std::fprintf(stderr, "%s was written elsewhere\n", qPrintable(output));
        std::exit(1);
    }
}

template <class T>
T await(QCoro::Task<T> task)
{
    QEventLoop loop;
    std::optional<T> value;
    auto runner = [&]() -> QCoro::Task<> {
        value = co_await std::move(task);
        loop.quit();
    };
    auto running = runner();
    if (!value) {
        loop.exec();
    }
    return *value;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString source = dir.filePath("source.png");
    if (!photo(kWidth, kHeight, 7).save(source, "PNG", 100)) {
        return 1;
    }
    const QStringList oneThread = {"-limit", "thread", "1"};
    struct Task {
        const char* name;
        ImageOutputFormat format;
        bool lossless;
        const char* ours;
        const char* theirs;
        QStringList arguments;
        bool samePixels;
    };
    const Task tasks[] = {
        {"PNG level 9, Paeth (12 MP)", ImageOutputFormat::png, true, "ours.png", "theirs.png",
         {"-define", "png:compression-level=9", "-define", "png:compression-filter=4"}, true},
        {"JPEG 85, 4:4:4 (12 MP)", ImageOutputFormat::jpg, false, "ours.jpg", "theirs.jpg",
         {"-quality", "85", "-sampling-factor", "1x1"}, false},
        {"BMP (12 MP)", ImageOutputFormat::bmp, false, "ours.bmp", "BMP3:theirs.bmp", {}, true},
        {"TIFF uncompressed (12 MP)", ImageOutputFormat::tiff, false, "ours.tiff", "theirs.tiff", {"-compress", "none"}, true},
        {"GIF 256 colours, Floyd-Steinberg (12 MP)", ImageOutputFormat::gif, false, "ours.gif", "theirs.gif",
         {"-dither", "FloydSteinberg", "-colors", "256"}, false},
    };
    const QString filter = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const auto wanted = [&filter](const char* name) { return filter.isEmpty() || QString::fromLatin1(name).contains(filter); };
    int status = 0;
    for (const Task& task : tasks) {
        if (!wanted(task.name)) {
            continue;
        }
        Comparison c;
        const QString ours = dir.filePath(task.ours);
        QString theirs = QString::fromLatin1(task.theirs);
        const qsizetype colon = theirs.indexOf(QLatin1Char(':'));
        const QString theirsPath = dir.filePath(theirs.mid(colon + 1));
        theirs = theirs.left(colon + 1) + theirsPath;
        double spent = 0;
        for (int round = 0; round < kRounds || (spent < kLeastSeconds && round < kMostRounds); ++round) {
            QFile::remove(ours);
            c.ours.push_back(secondsOf([&] { convertFile(source, ours, task.format, task.lossless, 85); }));
            c.theirs.push_back(secondsOf([&] { runTool("convert", oneThread + QStringList{source} + task.arguments + QStringList{theirs}); }));
            spent += c.ours.back() + c.theirs.back();
        }
        report(task.name, "ImageMagick", c);
        if (task.samePixels) {
            const QByteArray difference = pixelDifference(source, ours);
            std::printf("  pixels differing from the source (compare -metric AE): %s\n", difference.constData());
            status |= difference == "0" ? 0 : 1;
        }
    }

    if (!wanted("Animated GIF") && !wanted("Forty images")) {
        return status;
    }
    const QString gifSource = dir.filePath("animation.gif");
    writeFile(gifSource, writeIndexedGif(animation()));
    Comparison gif;
    for (int round = 0; round < kRounds; ++round) {
        QFile::remove(dir.filePath("ours_anim.gif"));
        gif.ours.push_back(secondsOf([&] { convertFile(gifSource, dir.filePath("ours_anim.gif"), ImageOutputFormat::gif, false, 85); }));
        gif.theirs.push_back(secondsOf([&] { runTool("gifsicle", {gifSource, "-o", dir.filePath("theirs_anim.gif")}); }));
    }
    report("Animated GIF with its palettes (8 frames)", "gifsicle", gif);

    QDir(dir.path()).mkpath("batch");
    QDir(dir.path()).mkpath("theirs_batch");
    QStringList inputs;
    for (int i = 0; i < kBatchImages; ++i) {
        const QString path = dir.filePath(QStringLiteral("batch/img_%1.png").arg(i));
        photo(kBatchWidth, kBatchHeight, quint32(100 + i)).save(path, "PNG", 100);
        inputs.append(path);
    }
    Comparison batch;
    Comparison batchFullChroma;
    ImageConvertCoordinator coordinator(ConvertCapabilityPolicy::forFlavor(kAppFlavor), ImageConvertService::instance(), nullptr);
    for (int round = 0; round < kRounds; ++round) {
        const QString out = dir.filePath(QStringLiteral("ours_batch_%1").arg(round));
        QDir(dir.path()).mkpath(out);
        batch.ours.push_back(secondsOf([&] {
            for (const QString& input : inputs) {
                const QString name = QFileInfo(input).completeBaseName() + QStringLiteral("_converted.jpg");
                const ImageConvertResult result = await(coordinator.convert(input, false, QDir(out).filePath(name), 85, "JPG"));
                if (!result.success) {
                    std::fprintf(stderr, "batch conversion failed\n");
                    std::exit(1);
                }
            }
        }));
        batch.theirs.push_back(secondsOf([&] {
            runTool("mogrify", oneThread + QStringList{"-path", dir.filePath("theirs_batch"), "-format", "jpg", "-quality", "85"} + inputs);
        }));
        batchFullChroma.ours.push_back(batch.ours.back());
        batchFullChroma.theirs.push_back(secondsOf([&] {
            runTool("mogrify", oneThread + QStringList{"-path", dir.filePath("theirs_batch"), "-format", "jpg", "-quality", "85",
                                                       "-sampling-factor", "1x1"} + inputs);
        }));
    }
    report("Forty images to JPEG 85 (batch)", "mogrify", batch);
    report("Forty images to JPEG 85, 4:4:4 both (batch)", "mogrify", batchFullChroma);
    return status;
}
