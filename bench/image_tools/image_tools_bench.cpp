// The local image tools against ImageMagick and exiv2 on the same files, measured in the same
// run: a 24-megapixel JPEG with EXIF, GPS, XMP, IPTC and a comment, a 4-megapixel PNG with
// alpha and a 60-frame GIF, all made here; five rounds (TOLVANE_BENCH_ROUNDS for fewer), the
// median time of each side; prints "ours / reference: <ratio>" per task (below 1 means ours is
// faster). Ours runs through the tools' services, one file after another, as the pages do.
//
// Checked afterwards: rotated-and-flipped and cropped PNGs hold exactly ImageMagick's pixels
// (compare -metric AE = 0), and exiftool finds no EXIF, GPS, XMP, IPTC or comment in the
// metadata removal's outputs (while it finds all of them in the input).
//
// ImageMagick runs with one thread (-limit thread 1), as the tools do. A first argument runs only the
// tasks whose names contain it, and the checks of those: image_tools_bench "500 KiB"
#include "features/image_tools/local_tools/analysis/image_color_analysis_service.h"
#include "features/image_tools/local_tools/optimization/image_compress_service.h"
#include "features/image_tools/local_tools/optimization/image_metadata_remove_service.h"
#include "features/image_tools/local_tools/transform/image_crop_service.h"
#include "features/image_tools/local_tools/transform/image_resize_service.h"
#include "features/image_tools/local_tools/transform/image_rotate_service.h"
#include "core/image_codec/encoding/gif_writer.h"
#include "core/image_codec/encoding/image_output_encoder.h"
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

#include <exiv2/exiv2.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

using namespace tolvane;

namespace {

// 6000 x 4000 is 24 MP and the PNG's 2560 x 1600 is about 4.1 MP. The task names in main repeat
// these sizes, the frame count and the batch size as plain text, so they must be changed together.
constexpr int kPhotoWidth = 6000;
constexpr int kPhotoHeight = 4000;
constexpr int kPhotoQuality = 92;
constexpr int kPngWidth = 2560;
constexpr int kPngHeight = 1600;
constexpr int kGifWidth = 480;
constexpr int kGifHeight = 360;
constexpr int kGifFrames = 60;
constexpr int kBatchFiles = 50;
constexpr qint64 kTargetBytes = 500 * 1024;
// Given as fractions, so one rectangle serves both the JPEG and the PNG;
// ImageCropService::pixelRect turns it into pixels for each size.
const NormalizedCropRect kCrop{0.1, 0.15, 0.7, 0.6};

// Being noreturn, it can stand in functions that return a value, and await() relies on it: after a
// failure nothing goes on to read an empty result.
[[noreturn]] void fail(const QString& message)
{
    std::fprintf(stderr, "%s\n", qPrintable(message));
    std::exit(1);
}

// Runs a coroutine of the services to its end from ordinary code and hands back its value. T
// cannot be void, since the result is kept in an optional.
template <typename T>
T await(QCoro::Task<T> task)
{
    QEventLoop loop;
    std::optional<T> result;
    auto runner = [&]() -> QCoro::Task<> {
        // Without the catch an exception would stay inside the runner's own task, loop.quit()
        // would not be reached and exec() would wait forever.
        try {
            result = co_await task;
        } catch (const std::exception& error) {
            fail(QStringLiteral("our service threw: %1").arg(QString::fromUtf8(error.what())));
        }
        loop.quit();
    };
    // The runner starts at once and goes on until the task first suspends. It refers to loop and
    // result by reference, so both have to outlive it, as they do in this scope.
    auto running = runner();
    // A task that finishes without suspending has already set the result and called quit().
    // Quitting a loop that is not running has no effect, so entering exec() after that would never
    // return.
    if (!result) {
        loop.exec();
    }
    return std::move(*result);
}

template <typename Result>
void expectSuccess(const Result& result, const char* what)
{
    // Works for the result types that have a success flag and an optional error text. It is called
    // inside the timed work, so a failed operation ends the program instead of counting as a quick
    // round.
    if (!result.success) {
        fail(QStringLiteral("%1 failed: %2").arg(QString::fromUtf8(what), result.error.value_or(QString())));
    }
}

// Smooth light and shade with a little grain, roughly what a camera hands over.
QImage photo()
{
    QImage image(kPhotoWidth, kPhotoHeight, QImage::Format_RGB888);
    QRandomGenerator random(7);
    for (int y = 0; y < kPhotoHeight; ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < kPhotoWidth; ++x) {
            const double wave = std::sin(x * 0.002) * std::cos(y * 0.0015);
            // bounded(3) - 1 gives -1, 0 or 1. The seed above is fixed, so each run encodes the
            // same grain.
            const int grain = int(random.bounded(3)) - 1;
            const int block = ((x / 600 + y / 600) % 2) * 25;
            // Red stays within 29 to 236 by itself, but blue at the top of a raised block can
            // reach 0 - 1 - 25 = -26. Without the clamp the cast to uchar would wrap that to 230.
            row[3 * x] = uchar(std::clamp(int(120 + 90 * wave) + grain + block, 0, 255));
            row[3 * x + 1] = uchar(std::clamp(int(x * 200 / kPhotoWidth) + grain, 0, 255));
            row[3 * x + 2] = uchar(std::clamp(int(y * 220 / kPhotoHeight) + grain - block, 0, 255));
        }
    }
    return image;
}

QImage translucent()
{
    QImage image(kPngWidth, kPngHeight, QImage::Format_RGBA8888);
    for (int y = 0; y < kPngHeight; ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < kPngWidth; ++x) {
            const bool ink = ((x / 64) + (y / 64)) % 2 == 0;
            row[4 * x] = uchar(ink ? 240 : x * 255 / kPngWidth);
            row[4 * x + 1] = uchar(ink ? 200 : y * 255 / kPngHeight);
            row[4 * x + 2] = uchar((x + y) % 256);
            // Alpha climbs from 40 at the left edge to 40 + 2559 * 215 / 2560 = 254 at the right.
            // No pixel is fully transparent or fully opaque, so the alpha channel carries real
            // data across the whole width.
            row[4 * x + 3] = uchar(std::clamp(40 + x * 215 / kPngWidth, 0, 255));
        }
    }
    return image;
}

QByteArray animation()
{
    QList<GifFrame> frames;
    for (int frame = 0; frame < kGifFrames; ++frame) {
        QImage image(kGifWidth, kGifHeight, QImage::Format_RGB888);
        for (int y = 0; y < kGifHeight; ++y) {
            uchar* row = image.scanLine(y);
            for (int x = 0; x < kGifWidth; ++x) {
                // A disc of radius 40 moves 8 pixels per frame, from x = 0 in the first frame to x
                // = 472 in the last, so it is cut by the left edge at the start and by the right
                // edge at the end. Each frame is drawn in full, background included.
                const bool ball = std::hypot(x - frame * 8.0, y - kGifHeight / 2.0) < 40;
                row[3 * x] = uchar(ball ? 230 : x * 255 / kGifWidth);
                row[3 * x + 1] = uchar(ball ? 40 : 120);
                row[3 * x + 2] = uchar(ball ? 40 : y * 255 / kGifHeight);
            }
        }
        frames.append(GifFrame{toRaster(image), 4});
    }
    return writeGif(frames, 0);
}

QByteArray withMetadata(const QByteArray& bytes)
{
    // XmpParser::initialize is not thread-safe; this call comes before main uses any of the
    // services.
    Exiv2::XmpParser::initialize();
    Exiv2::Image::AutoPtr image =
        Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte*>(bytes.constData()), long(bytes.size()));
    // Reads what the encoder already wrote, so that writeMetadata below adds to it instead of
    // replacing it with only the new entries.
    image->readMetadata();
    Exiv2::ExifData& exif = image->exifData();
    exif["Exif.Image.Make"] = "Tolvane Bench Camera";
    exif["Exif.Image.Model"] = "TB-24";
    exif["Exif.Photo.DateTimeOriginal"] = "2024:05:01 10:20:30";
    exif["Exif.GPSInfo.GPSLatitudeRef"] = "N";
    Exiv2::URationalValue latitude;
    // Three fractions for degrees, minutes and seconds: 39, 54 and 2743 / 100 = 27.43.
    latitude.read("39/1 54/1 2743/100");
    exif["Exif.GPSInfo.GPSLatitude"] = latitude;
    exif["Exif.GPSInfo.GPSLongitudeRef"] = "E";
    Exiv2::URationalValue longitude;
    longitude.read("116/1 23/1 2900/100");
    exif["Exif.GPSInfo.GPSLongitude"] = longitude;
    image->xmpData()["Xmp.dc.creator"] = "Tolvane Bench";
    image->iptcData()["Iptc.Application2.Caption"] = "a bench caption";
    // This is the JPEG's own comment segment, separate from EXIF, XMP and IPTC, so the removal has
    // to deal with it as a case of its own.
    image->setComment("a private comment");
    image->writeMetadata();
    Exiv2::BasicIo& io = image->io();
    // The picture was opened from memory, so the rewritten file exists only in this io object and
    // has to be read back from its start. The returned QByteArray is a deep copy, because buffer
    // is released at the end of the function.
    io.seek(0, Exiv2::BasicIo::beg);
    const Exiv2::DataBuf buffer = io.read(long(io.size()));
    return QByteArray(reinterpret_cast<const char*>(buffer.pData_), qsizetype(buffer.size_));
}

double secondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

QByteArray runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // Waits without a time limit. A missing program, a crash and a nonzero exit code all end the
    // benchmark, so a failed tool never leaves a time behind.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        fail(QStringLiteral("%1 failed: %2").arg(program, QString::fromLocal8Bit(process.readAllStandardError())));
    }
    return process.readAllStandardOutput();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        fail(QStringLiteral("cannot write %1").arg(path));
    }
}

// Our tools never replace a file, so each round starts from an empty output folder.
QString freshFolder(const QString& path)
{
    // Deletes everything below the path, so it may only be given folders inside the temporary
    // directory. A folder that does not exist yet is no problem, and mkpath creates missing
    // parents too.
    QDir(path).removeRecursively();
    if (!QDir().mkpath(path)) {
        fail(QStringLiteral("cannot make %1").arg(path));
    }
    return path;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    // For an even count this is the upper of the two middle values: with two rounds it is the
    // slower one. An empty list is not allowed, so main reports only the tasks that ran.
    return values[values.size() / 2];
}

// The name is both the label in the report and the text that the command line filter searches, so
// rewording it changes which arguments select the task.
struct Comparison {
    const char* name;
    const char* reference;
    std::vector<double> ours, theirs;
};

void report(const Comparison& c)
{
    const double ours = median(c.ours);
    const double theirs = median(c.theirs);
    std::printf("%-44s ours %7.3f s, %-11s %7.3f s, ours / reference: %.2f\n", c.name, ours, c.reference, theirs,
                ours / theirs);
}

QByteArray pixelDifference(const QString& ours, const QString& theirs)
{
    // The exit code is left aside because compare returns 1 for pictures that merely differ. The
    // count arrives on standard error, and an error message there is not "0" and so fails the
    // check as well.
    QProcess compare;
    compare.start("compare", {"-metric", "AE", ours, theirs, "null:"});
    compare.waitForFinished(-1);
    return compare.readAllStandardError().trimmed();
}

// The exiftool lines (-a -G1 -s) that show EXIF, GPS, XMP, IPTC or a comment.
QStringList metadataLines(const QString& path)
{
    const QStringList lines =
        QString::fromUtf8(runTool("exiftool", {"-a", "-G1", "-s", path})).split('\n', Qt::SkipEmptyParts);
    QStringList found;
    for (const QString& line : lines) {
        // A line looks like "[GPS] GPSLatitude : 39 deg ...". The text before the first "]"
        // without its bracket gives the group GPS, and the text from there to the first ":" gives
        // the tag GPSLatitude. Cutting at that colon keeps a value that happens to contain
        // "Comment" from counting as a comment.
        const QString group = line.section(']', 0, 0).mid(1).trimmed();
        const QString tag = line.section(']', 1).section(':', 0, 0).trimmed();
        const bool exif = group.startsWith("IFD") || group == "ExifIFD" || group == "InteropIFD" ||
                          group == "GPS" || group == "MakerNotes" || group.startsWith("EXIF");
        // exiftool lists a JPEG comment under its general File group, so it is recognised by its
        // tag name and not by its group.
        const bool other = group.startsWith("XMP") || group.startsWith("IPTC") || tag.contains("Comment");
        if (exif || other) {
            found.append(line.simplified());
        }
    }
    return found;
}

int roundsToRun()
{
    // An unset variable or one that is not a number reads as 0, and like a negative number that
    // falls back to five rounds.
    const int asked = qEnvironmentVariableIntValue("TOLVANE_BENCH_ROUNDS");
    return asked > 0 ? asked : 5;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = roundsToRun();
    QTemporaryDir dir;
    const QString jpeg = dir.filePath("photo.jpg");
    const QString png = dir.filePath("translucent.png");
    const QString gif = dir.filePath("animation.gif");
    const QString batch = freshFolder(dir.filePath("batch"));
    {
        // The metadata is added after encoding, to the finished bytes, so the pixels are
        // compressed only once. The batch files below are copies of these same bytes.
        const QByteArray photoBytes =
            withMetadata(ImageOutputEncoder::encode(toRaster(photo()), jpeg, std::nullopt, kPhotoQuality).bytes);
        writeFile(jpeg, photoBytes);
        writeFile(png, ImageOutputEncoder::encode(toRaster(translucent()), png, std::nullopt, 100).bytes);
        writeFile(gif, animation());
        for (int i = 1; i <= kBatchFiles; ++i) {
            // Two digits with a leading zero (IMG_01.jpg to IMG_50.jpg) make the order by name the
            // same as the order by number.
            writeFile(QDir(batch).filePath(QStringLiteral("IMG_%1.jpg").arg(i, 2, 10, QChar('0'))), photoBytes);
        }
    }
    const QStringList batchFiles = [&] {
        QStringList files;
        for (const QString& name : QDir(batch).entryList({"*.jpg"}, QDir::Files, QDir::Name)) {
            files.append(QDir(batch).filePath(name));
        }
        return files;
    }();
    // Proves that the input really holds each kind of metadata. Otherwise the removal check at the
    // end could pass simply because there was nothing to remove.
    const QStringList input = QString::fromUtf8(runTool("exiftool", {"-a", "-G1", "-s", jpeg})).split('\n');
    for (const char* needed : {"[GPS]", "[IFD0]", "[XMP-dc]", "[IPTC]", "Comment"}) {
        if (input.filter(needed).isEmpty()) {
            fail(QStringLiteral("the input JPEG lacks %1").arg(needed));
        }
    }
    std::printf("inputs: %dx%d JPEG (%lld bytes), %dx%d PNG with alpha (%lld bytes), %d-frame %dx%d GIF; %d rounds\n",
                kPhotoWidth, kPhotoHeight, (long long)QFile(jpeg).size(), kPngWidth, kPngHeight,
                (long long)QFile(png).size(), kGifFrames, kGifWidth, kGifHeight, rounds);
    // Output to a pipe or a file is buffered, so the flush lets progress show while the long
    // rounds are still running.
    std::fflush(stdout);

    const QStringList oneThread = {"-limit", "thread", "1"};
    const QString out = dir.filePath("out");
    const QString ref = freshFolder(dir.filePath("ref"));
    // These two only build paths and create nothing. The folder "out" is first made inside the
    // round loop.
    const auto ours = [&](const QString& name) { return QDir(out).filePath(name); };
    const auto theirs = [&](const QString& name) { return QDir(ref).filePath(name); };
    const auto cropOf = [](int width, int height) {
        // ImageMagick receives the rectangle that our own service computes, written as width x
        // height + x + y. Both sides therefore cut the same pixels, and rounding of the fractions
        // cannot cause a difference in the later comparison.
        const QRect r = ImageCropService::pixelRect(kCrop, width, height);
        return QStringLiteral("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
    };

    Comparison resizeJpeg{"resize to 1920 wide (24 MP JPEG)", "ImageMagick"};
    Comparison resizePng{"resize to 1920 wide (4 MP PNG)", "ImageMagick"};
    Comparison target{"at most 500 KiB (24 MP JPEG)", "ImageMagick"};
    Comparison cropJpeg{"crop (24 MP JPEG)", "ImageMagick"};
    Comparison cropPng{"crop (4 MP PNG)", "ImageMagick"};
    Comparison rotateJpeg{"rotate 90, flip both ways (24 MP JPEG)", "ImageMagick"};
    Comparison rotatePng{"rotate 90, flip both ways (4 MP PNG)", "ImageMagick"};
    Comparison rotateGif{"rotate 90, flip both ways (60-frame GIF)", "ImageMagick"};
    Comparison turnGif{"rotate 90 (60-frame GIF)", "ImageMagick"};
    Comparison compress{"compress 50 JPEGs (24 MP each)", "ImageMagick"};
    Comparison strip{"metadata removal, 50 JPEGs (24 MP each)", "exiv2 rm"};
    Comparison colours{"colour analysis (24 MP JPEG)", "ImageMagick"};
    qint64 oursTargetBytes = 0;
    std::optional<QSize> oursTargetSize;
    const QString filter = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    // A case-sensitive search within the name; no argument selects everything. "500 KiB" picks one
    // task, while "GIF" picks both the rotate-and-flip and the plain rotate of the animation.
    const auto runs = [&](const Comparison& c) { return filter.isEmpty() || QString::fromUtf8(c.name).contains(filter); };

    for (int round = 0; round < rounds; ++round) {
        // Has to come before the "clean" and "compressed" folders are made, since both lie inside
        // it and would be deleted again. The files of the last round stay in place for the checks
        // after the loop.
        freshFolder(out);
        const QString cleanFolder = freshFolder(ours("clean"));
        const QString compressFolder = freshFolder(ours("compressed"));
        const QString copies = freshFolder(theirs("copies"));
        const QString magickCompressed = freshFolder(theirs("compressed"));

        if (runs(resizeJpeg)) {
            resizeJpeg.ours.push_back(secondsOf([&] {
                // 1920 x 1280 has the same 3:2 shape as the 6000 x 4000 input, so fitting into the
                // box gives the size that ImageMagick derives from "1920x" alone.
                expectSuccess(await(ImageResizeService::instance().resize(
                                  {.inputPath = jpeg, .targetWidth = 1920, .targetHeight = 1280, .quality = kPhotoQuality,
                                   .mode = ResizeMode::fit, .outputPath = ours("resized.jpg")})),
                              "resize");
            }));
            resizeJpeg.theirs.push_back(secondsOf(
                [&] { runTool("convert", oneThread + QStringList{jpeg, "-filter", "Triangle", "-resize", "1920x", theirs("resized.jpg")}); }));
        }
        if (runs(resizePng)) {
            resizePng.ours.push_back(secondsOf([&] {
                // 2560 x 1600 scaled by 0.75 is exactly 1920 x 1200, again the height that "1920x"
                // leads to.
                expectSuccess(await(ImageResizeService::instance().resize(
                                  {.inputPath = png, .targetWidth = 1920, .targetHeight = 1200, .quality = 90,
                                   .mode = ResizeMode::fit, .outputPath = ours("resized.png")})),
                              "resize");
            }));
            resizePng.theirs.push_back(secondsOf(
                [&] { runTool("convert", oneThread + QStringList{png, "-filter", "Triangle", "-resize", "1920x", theirs("resized.png")}); }));
        }

        if (runs(target)) {
            target.ours.push_back(secondsOf([&] {
                // The target size equals the input size, so only maximumBytes asks for a smaller
                // result.
                const ImageResizeResult result = await(ImageResizeService::instance().resize(
                    {.inputPath = jpeg, .targetWidth = kPhotoWidth, .targetHeight = kPhotoHeight, .quality = kPhotoQuality,
                     .mode = ResizeMode::fit, .outputPath = ours("target.jpg"), .maximumBytes = kTargetBytes}));
                expectSuccess(result, "resize within 500 KiB");
                // Kept outside the lambda for the summary after the loop. Each round overwrites
                // them, so the summary shows the last one.
                oursTargetBytes = result.fileSize.value_or(0);
                oursTargetSize = QSize(result.width.value_or(0), result.height.value_or(0));
            }));
            target.theirs.push_back(secondsOf(
                [&] { runTool("convert", oneThread + QStringList{jpeg, "-define", "jpeg:extent=500kb", theirs("target.jpg")}); }));
        }

        if (runs(cropJpeg)) {
            cropJpeg.ours.push_back(secondsOf([&] {
                expectSuccess(await(ImageCropService::instance().crop(jpeg, ours("cropped.jpg"), kPhotoQuality, kCrop)), "crop");
            }));
            cropJpeg.theirs.push_back(secondsOf([&] {
                // -crop keeps the position on the old canvas, and +repage clears it. A PNG can
                // store such an offset, so the PNG crop below needs this too in order to match a
                // plain cropped picture.
                runTool("convert", oneThread + QStringList{jpeg, "-crop", cropOf(kPhotoWidth, kPhotoHeight), "+repage", theirs("cropped.jpg")});
            }));
        }
        if (runs(cropPng)) {
            cropPng.ours.push_back(secondsOf([&] {
                expectSuccess(await(ImageCropService::instance().crop(png, ours("cropped.png"), 90, kCrop)), "crop");
            }));
            cropPng.theirs.push_back(secondsOf([&] {
                runTool("convert", oneThread + QStringList{png, "-crop", cropOf(kPngWidth, kPngHeight), "+repage", theirs("cropped.png")});
            }));
        }

        // Shared by the JPEG, PNG and GIF tasks so that they time the same operation. Flipping
        // both ways equals a half turn, so the whole is 90 + 180 = 270 degrees clockwise; -flop
        // mirrors left to right and -flip top to bottom.
        const auto rotate = [&](Comparison& c, const QString& source, const QString& name, int quality) {
            c.ours.push_back(secondsOf([&] {
                expectSuccess(await(ImageRotateService::instance().transform({.inputPath = source, .outputPath = ours(name),
                                                                              .rotation = 90, .flipHorizontal = true,
                                                                              .flipVertical = true, .quality = quality})),
                              "rotate");
            }));
            c.theirs.push_back(secondsOf([&] {
                runTool("convert", oneThread + QStringList{source, "-rotate", "90", "-flop", "-flip", theirs(name)});
            }));
        };
        if (runs(rotateJpeg)) {
            rotate(rotateJpeg, jpeg, "rotated.jpg", kPhotoQuality);
        }
        if (runs(rotatePng)) {
            rotate(rotatePng, png, "rotated.png", 90);
        }
        if (runs(rotateGif)) {
            rotate(rotateGif, gif, "rotated.gif", 90);
        }
        if (runs(turnGif)) {
            turnGif.ours.push_back(secondsOf([&] {
                expectSuccess(await(ImageRotateService::instance().transform(
                                  {.inputPath = gif, .outputPath = ours("turned.gif"), .rotation = 90})),
                              "rotate");
            }));
            turnGif.theirs.push_back(
                secondsOf([&] { runTool("convert", oneThread + QStringList{gif, "-rotate", "90", theirs("turned.gif")}); }));
        }

        if (runs(compress)) {
            compress.ours.push_back(secondsOf([&] {
                // The files go one after another, each awaited before the next begins. ImageMagick
                // gets one process per file, so its time includes fifty program starts.
                for (const QString& file : batchFiles) {
                    const QString name = QFileInfo(file).completeBaseName() + "_compressed.jpg";
                    expectSuccess(await(ImageCompressService::instance().compress(
                                      {.inputPath = file, .outputPath = QDir(compressFolder).filePath(name), .quality = 80,
                                       .maxWidth = 1920, .maxHeight = 1080})),
                                  "compress");
                }
            }));
            compress.theirs.push_back(secondsOf([&] {
                for (const QString& file : batchFiles) {
                    // -auto-orient must precede -strip, which removes the orientation tag it
                    // reads. The ">" shrinks only pictures larger than the box: 6000 x 4000
                    // becomes 1620 x 1080, as the height is the tighter limit.
                    runTool("convert", oneThread + QStringList{file, "-auto-orient", "-strip", "-resize", "1920x1080>", "-quality",
                                                               "80", QDir(magickCompressed).filePath(QFileInfo(file).fileName())});
                }
            }));
        }

        if (runs(strip)) {
            strip.ours.push_back(secondsOf([&] {
                for (const QString& file : batchFiles) {
                    // metadataLines counts an orientation left in EXIF as a find, because it
                    // belongs to IFD0. withMetadata sets none, so keepOrientation gets no
                    // orientation from there to preserve.
                    expectSuccess(await(ImageMetadataRemoveService::instance().remove(
                                      {.inputPath = file, .quality = 95, .keepOrientation = true, .outputFolder = cleanFolder})),
                                  "metadata removal");
                }
            }));
            // exiv2 rm changes files in place, so it works on copies and the batch stays intact
            // for the next round. Copying happens outside the timed work. The "copies" folder was
            // emptied at the start of the round, which matters because QFile::copy refuses to
            // overwrite.
            QStringList copied;
            for (const QString& file : batchFiles) {
                copied.append(QDir(copies).filePath(QFileInfo(file).fileName()));
                if (!QFile::copy(file, copied.last())) {
                    fail(QStringLiteral("cannot copy %1").arg(file));
                }
            }
            // One process handles all the copies, so unlike the compress task the start of the
            // program counts only once here.
            strip.theirs.push_back(secondsOf([&] { runTool("exiv2", QStringList{"rm"} + copied); }));
        }

        if (runs(colours)) {
            // Only the time is taken and the colours are dropped. An exception from the service
            // still ends the run through await().
            colours.ours.push_back(secondsOf([&] { await(ImageColorAnalysisService::instance().analyze(jpeg, 8)); }));
            colours.theirs.push_back(secondsOf([&] {
                // "histogram:info:-" writes the colour counts to standard output, which runTool
                // collects, so no result file is made.
                runTool("convert", oneThread + QStringList{jpeg, "-sample", "150x", "-depth", "8", "-format", "%c", "histogram:info:-"});
            }));
        }
        std::printf("round %d of %d done\n", round + 1, rounds);
        std::fflush(stdout);
    }

    bool passed = true;
    // Only PNG results are compared, because they are lossless. Two JPEG encoders may give
    // different pixels even for the same crop or rotation.
    for (const auto& [name, c] : {std::pair{"rotated.png", &rotatePng}, std::pair{"cropped.png", &cropPng}}) {
        // A task left out by the filter has written no files, and comparing them would fail the
        // run without cause.
        if (!runs(*c)) {
            continue;
        }
        const QByteArray difference = pixelDifference(ours(name), theirs(name));
        std::printf("%s: pixels differing from ImageMagick's (compare -metric AE): %s\n", name, difference.constData());
        passed = passed && difference == "0";
    }
    if (runs(strip)) {
        // The number of outputs is checked along with their content: an empty folder has no dirty
        // files either, and 49 clean outputs out of 50 still fail.
        const QStringList cleaned = QDir(ours("clean")).entryList({"*.jpg"}, QDir::Files, QDir::Name);
        int dirty = 0;
        for (const QString& name : cleaned) {
            const QStringList left = metadataLines(QDir(ours("clean")).filePath(name));
            if (!left.isEmpty()) {
                ++dirty;
                std::printf("%s still holds: %s\n", qPrintable(name), qPrintable(left.join("; ")));
            }
        }
        std::printf("metadata removal: exiftool -a -G1 -s finds EXIF, GPS, XMP, IPTC or a comment in %d of %lld outputs\n",
                    dirty, (long long)cleaned.size());
        passed = passed && dirty == 0 && cleaned.size() == kBatchFiles;
    }
    if (runs(target)) {
        // For information only: neither our size nor ImageMagick's influences the exit code.
        std::printf("at most 500 KiB: ours %lld bytes at %dx%d, ImageMagick %lld bytes\n", (long long)oursTargetBytes,
                    oursTargetSize ? oursTargetSize->width() : 0, oursTargetSize ? oursTargetSize->height() : 0,
                    (long long)QFile(theirs("target.jpg")).size());
    }

    for (const Comparison* c : {&resizeJpeg, &resizePng, &target, &cropJpeg, &cropPng, &rotateJpeg, &rotatePng, &rotateGif, &turnGif,
                                &compress, &strip, &colours}) {
        // A task that was filtered out has no times, and median() must not be given an empty list.
        if (runs(*c)) {
            report(*c);
        }
    }
    // The exit code reflects the pixel and metadata checks that ran. The measured ratios are
    // printed but do not affect it.
    return passed ? 0 : 1;
}
