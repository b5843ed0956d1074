// Turning and mirroring a GIF that stays a GIF: every composed frame equals the turned source
// frame pixel for pixel, and the file keeps the source's own palettes, delays and transparency.

#include "features/image_tools/local_tools/transform/image_rotate_service.h"
#include "core/image_codec/encoding/gif_reader.h"
#include "core/image_codec/encoding/gif_writer.h"

#include "testing/coro/wait_for_task.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTransform>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using testing::waitForTask;

// A 5 × 3 screen whose first frame gives every pixel its own colour, then a 3 × 2 frame with its
// own palette at (1, 1) that leaves one pixel transparent and is cleared to the background after.
IndexedGif markedAnimation()
{
    IndexedGif gif;
    gif.screen = QSize(5, 3);
    gif.loopCount = 2;
    for (int i = 0; i < 16; ++i) {
        gif.globalPalette.append(qRgb(16 * i, 255 - 16 * i, (37 * i) % 256));
    }
    GifIndexedFrame full;
    full.area = QRect(0, 0, 5, 3);
    for (int i = 0; i < 15; ++i) {
        full.indices.append(char(i));
    }
    full.delayCs = 5;
    full.disposal = 1;
    GifIndexedFrame inset;
    inset.area = QRect(1, 1, 3, 2);
    inset.palette = {qRgb(250, 0, 0), qRgb(0, 250, 0), qRgb(0, 0, 250), qRgb(9, 9, 9)};
    // The length is given because the first byte is zero and would otherwise end the string. Index
    // 3 stands at position 3, the start of the second row, so the transparent pixel falls at (1,
    // 2) on the screen.
    inset.indices = QByteArray("\0\1\2\3\2\1", 6);
    inset.transparentIndex = 3;
    inset.delayCs = 9;
    inset.disposal = 2;
    gif.frames = {full, inset};
    return gif;
}

// Reads the frames as they are shown, each drawn over what came before. The shared ARGB32 format
// matters because == on QImage compares formats as well. A read that fails ends the loop just as
// the last frame does, so callers check the count.
QList<QImage> composedFrames(const QString& path)
{
    QImageReader reader(path);
    QList<QImage> frames;
    for (QImage frame; reader.read(&frame);) {
        frames.append(frame.convertToFormat(QImage::Format_ARGB32));
    }
    return frames;
}

TEST(GifTurnTest, EveryTurnAndMirrorMovesThePixelsAndKeepsThePalettes)
{
    QTemporaryDir dir;
    const QString input = dir.filePath("marked.gif");
    const IndexedGif source = markedAnimation();
    {
        // The inner scope closes the file, so its bytes are written out before the reader opens
        // it.
        QFile file(input);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(writeIndexedGif(source));
    }
    const QList<QImage> before = composedFrames(input);
    ASSERT_EQ(before.size(), 2);
    struct Case {
        int rotation;
        bool h, v;
    };
    int n = 0;
    // {90, true, true} amounts to a turn by 270 degrees. The last case is a transpose: 270 degrees
    // takes (x, y) to (y, 4 - x), and the vertical flip then gives (y, x).
    for (const Case& c : {Case{0, true, false}, Case{90, false, false}, Case{180, false, false},
                          Case{270, false, false}, Case{90, true, true}, Case{270, false, true}}) {
        SCOPED_TRACE(::testing::Message() << c.rotation << " " << c.h << c.v);
        const QString output = dir.filePath(QStringLiteral("out%1.gif").arg(n++));
        const ImageRotateResult result = waitForTask(ImageRotateService::instance().transform(
            {.inputPath = input, .outputPath = output, .rotation = c.rotation, .flipHorizontal = c.h,
             .flipVertical = c.v}));
        ASSERT_TRUE(result.success);
        const QSize turnedScreen = c.rotation % 180 ? QSize(3, 5) : QSize(5, 3);
        EXPECT_EQ(QSize(result.width, result.height), turnedScreen);
        const QList<QImage> after = composedFrames(*result.outputPath);
        ASSERT_EQ(after.size(), before.size());
        for (int i = 0; i < before.size(); ++i) {
            // The turn comes before the mirror. The order matters at 90 and 270 degrees: swapped,
            // a single flip would act on the other axis.
            const QImage expected = before[i].transformed(QTransform().rotate(c.rotation)).mirrored(c.h, c.v);
            EXPECT_EQ(after[i], expected) << "frame " << i;
        }
        QFile written(*result.outputPath);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        // Reading the stored frames instead of the composed pictures makes palettes, areas and
        // delays visible, which equal pixels alone would not prove.
        const auto copy = readIndexedGif(written.readAll());
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->globalPalette, source.globalPalette);
        EXPECT_EQ(copy->loopCount, 2);
        ASSERT_EQ(copy->frames.size(), 2);
        EXPECT_EQ(copy->frames[1].palette, source.frames[1].palette);
        // The inset stays a small frame instead of growing to the full screen. At 90 degrees its
        // columns 1 to 3 become rows 1 to 3, so it measures 2 × 3.
        EXPECT_EQ(copy->frames[1].area.size(), c.rotation % 180 ? QSize(2, 3) : QSize(3, 2));
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(copy->frames[i].delayCs, source.frames[i].delayCs);
            EXPECT_EQ(copy->frames[i].disposal, source.frames[i].disposal);
            EXPECT_EQ(copy->frames[i].transparentIndex, source.frames[i].transparentIndex);
        }
    }
}

TEST(GifTurnTest, AFrameBeyondTheScreenTurnsAsComposedPictures)
{
    QTemporaryDir dir;
    IndexedGif gif = markedAnimation();
    // moveTo keeps the 3 × 2 size, so the six indices still match the area.
    gif.frames[1].area.moveTo(3, 2);  // reaches two columns and a row past the 5 × 3 screen
    const QString input = dir.filePath("spilling.gif");
    {
        QFile file(input);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(writeIndexedGif(gif));
    }
    // No output path is given, so the service chooses one and the test takes it from the result.
    const ImageRotateResult result =
        waitForTask(ImageRotateService::instance().transform({.inputPath = input, .rotation = 90}));
    ASSERT_TRUE(result.success);
    EXPECT_EQ(QSize(result.width, result.height), QSize(3, 5));
    EXPECT_EQ(composedFrames(*result.outputPath).size(), 2);
}

}  // namespace
}  // namespace tolvane
