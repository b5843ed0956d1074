// Animations through crop, resize and rotate: the output plays as often as the input.

#include "features/image_tools/local_tools/codec/animated_image.h"
#include "features/image_tools/local_tools/transform/image_crop_service.h"
#include "features/image_tools/local_tools/transform/image_resize_service.h"
#include "features/image_tools/local_tools/transform/image_rotate_service.h"
#include "features/image_tools/services/encoding/gif_reader.h"
#include "features/image_tools/services/encoding/gif_writer.h"

#include "local_samples.h"
#include "testing/coro/wait_for_task.h"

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

struct Tool {
    const char* name;
    std::function<ToolOutcome(const QString& input, const QString& output)> run;
};

template <class Result>
ToolOutcome outcomeOf(const Result& result)
{
    return {result.success, result.outputPath, result.error.value_or(QString())};
}

const Tool kTools[] = {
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
        for (const Tool& tool : kTools) {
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

}  // namespace
}  // namespace tolvane
