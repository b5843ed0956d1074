// Animations through crop, resize and rotate: the output plays as often as the input, and a file
// past the decoders' bounds (frames, frame size) is refused with its reason instead of being cut
// short or ground through for seconds.

#include "core/image_codec/files/animated_image.h"
#include "features/image_tools/local_tools/transform/image_crop_service.h"
#include "features/image_tools/local_tools/transform/image_resize_service.h"
#include "features/image_tools/local_tools/transform/image_rotate_service.h"
#include "core/image_codec/encoding/gif_reader.h"
#include "core/image_codec/encoding/gif_writer.h"
#include "core/image_codec/raster/raster_budget.h"

#include "local_samples.h"
#include "testing/coro/wait_for_task.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtEndian>

#include <functional>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::readFile;
using test::writeFile;
using tolvane::testing::waitForTask;

struct ToolOutcome {
    bool success = false;
    std::optional<QString> outputPath;
    QString error;
};

struct AnimationTool {
    const char* name;
    std::function<ToolOutcome(const QString& input, const QString& output)> run;
};

template <class Result>
ToolOutcome outcomeOf(const Result& result)
{
    return {result.success, result.outputPath, result.error.value_or(QString())};
}

const AnimationTool kAnimationTools[] = {
    {"crop",
     [](const QString& input, const QString& output) {
         return outcomeOf(waitForTask(ImageCropService::instance().crop(input, output, 90, {0, 0, 0.5, 1})));
     }},
    {"resize",
     [](const QString& input, const QString& output) {
         return outcomeOf(waitForTask(ImageResizeService::instance().resize(
             {.inputPath = input, .targetWidth = 6, .targetHeight = 3, .mode = ResizeMode::stretch, .outputPath = output})));
     }},
    {"rotate",
     [](const QString& input, const QString& output) {
         return outcomeOf(
             waitForTask(ImageRotateService::instance().transform({.inputPath = input, .outputPath = output, .rotation = 90})));
     }},
};

// The play count of an animated PNG's acTL chunk; -1 without one.
int apngPlays(const QByteArray& png)
{
    qsizetype at = 8;
    while (at + 12 <= png.size()) {
        const quint32 length = qFromBigEndian<quint32>(png.constData() + at);
        if (png.mid(at + 4, 4) == "acTL") {
            return int(qFromBigEndian<quint32>(png.constData() + at + 12));
        }
        at += qsizetype(length) + 12;
    }
    return -1;
}

QList<GifFrame> colourFrames(int count, QSize size = QSize(12, 6))
{
    QList<GifFrame> frames;
    for (int i = 0; i < count; ++i) {
        QImage frame(size, QImage::Format_RGB888);
        frame.fill(QColor::fromHsv((i * 47) % 360, 255, 255));
        frames.append(GifFrame{toRaster(frame), 5});
    }
    return frames;
}

// `frames` one-pixel frames on a `screen`, written as indices: thousands cost a few kilobytes.
QByteArray dotsOnScreen(QSize screen, int frames)
{
    IndexedGif gif;
    gif.screen = screen;
    gif.globalPalette = {qRgb(0, 0, 0), qRgb(255, 0, 0)};
    gif.loopCount = 0;
    for (int i = 0; i < frames; ++i) {
        GifIndexedFrame frame;
        frame.area = QRect(i % screen.width(), (i / screen.width()) % screen.height(), 1, 1);
        frame.indices = QByteArray(1, '\1');
        frame.delayCs = 2;
        gif.frames.append(frame);
    }
    return writeIndexedGif(gif);
}

class AnimationBoundsTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
};

// A GIF's loop block is written back as it was: none (played once), 0 (for ever) or a count of
// repeats; an animated PNG plays as often, the first play included.
TEST_F(AnimationBoundsTest, OutputsPlayAsOftenAsTheInput)
{
    struct Case {
        const char* name;
        GifLoopCount loop;
        int apngPlays;
    };
    const Case cases[] = {{"played once", std::nullopt, 1}, {"for ever", 0, 0}, {"four plays", 3, 4}};
    for (const Case& c : cases) {
        const QString input = path(QStringLiteral("%1.gif").arg(QString::fromLatin1(c.name)));
        ASSERT_TRUE(writeFile(input, writeGif(colourFrames(3), c.loop)));
        const std::optional<IndexedGif> source = readIndexedGif(readFile(input));
        ASSERT_TRUE(source && source->loopCount == c.loop) << c.name;
        for (const AnimationTool& tool : kAnimationTools) {
            const QString stem = QStringLiteral("%1-%2").arg(QString::fromLatin1(c.name), QString::fromLatin1(tool.name));
            const ToolOutcome gif = tool.run(input, path(stem + ".gif"));
            ASSERT_TRUE(gif.success) << c.name << " " << tool.name << " " << gif.error.toStdString();
            const std::optional<IndexedGif> written = readIndexedGif(readFile(*gif.outputPath));
            ASSERT_TRUE(written) << c.name << " " << tool.name;
            EXPECT_EQ(written->frames.size(), 3) << c.name << " " << tool.name;
            EXPECT_EQ(written->loopCount, c.loop) << c.name << " " << tool.name;

            const ToolOutcome png = tool.run(input, path(stem + ".png"));
            ASSERT_TRUE(png.success) << c.name << " " << tool.name << " " << png.error.toStdString();
            EXPECT_EQ(apngPlays(readFile(*png.outputPath)), c.apngPlays) << c.name << " " << tool.name;
        }
    }
}

TEST(AnimatedImageTest, KeepsEveryFrameUpToTheLimitAndRefusesOneMore)
{
    const AnimatedImage full = decodeAnimated(dotsOnScreen(QSize(4, 2), kMaxAnimationFrames));
    EXPECT_EQ(full.frames.size(), kMaxAnimationFrames);
    try {
        decodeAnimated(dotsOnScreen(QSize(4, 2), kMaxAnimationFrames + 1));
        ADD_FAILURE() << "an animation past the frame limit decoded";
    } catch (const RasterFrameCountError& refused) {
        EXPECT_EQ(refused.limit(), kMaxAnimationFrames);
    }
}

// Refused whole, with the bound in the text, rather than written shorter or quantised for seconds
// (the wide screen is 84 million pixels, under the memory budget); nothing is written.
TEST_F(AnimationBoundsTest, FilesPastTheFrameBoundsAreRefusedWithTheReason)
{
    struct Case {
        const char* name;
        QByteArray gif;
        const char* message;
    };
    const Case cases[] = {
        {"many", dotsOnScreen(QSize(4, 2), kMaxAnimationFrames + 1), "动画超过 2000 帧的上限"},
        {"wide", dotsOnScreen(QSize(65535, 1279), 1), "图片画面 65535×1279 过大：每边最多 32768 像素，面积最多 128 百万像素"},
    };
    for (const Case& c : cases) {
        const QString input = path(QStringLiteral("%1.gif").arg(QString::fromLatin1(c.name)));
        ASSERT_TRUE(writeFile(input, c.gif));
        for (const AnimationTool& tool : kAnimationTools) {
            // A PNG output, since a GIF that stays a GIF turns in its own palettes without decoding.
            const ToolOutcome refused = tool.run(input, path(QStringLiteral("out-%1.png").arg(QString::fromLatin1(tool.name))));
            EXPECT_FALSE(refused.success) << c.name << " " << tool.name;
            EXPECT_EQ(refused.error, QString::fromUtf8(c.message)) << c.name << " " << tool.name;
            EXPECT_FALSE(refused.outputPath) << c.name << " " << tool.name;
        }
    }
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("out-*")}, QDir::Files), QStringList());
}

}  // namespace
}  // namespace tolvane
