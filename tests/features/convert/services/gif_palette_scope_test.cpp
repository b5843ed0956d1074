// A GIF converted to GIF is written again from its palettes and indices: it is read as those
// alone, without composing a canvas for every frame that nothing would look at.

#include "features/convert/data/image/decoded_image.h"
#include "features/convert/data/image/image_convert_service.h"
#include "core/image_codec/encoding/gif_reader.h"
#include "core/image_codec/encoding/gif_writer.h"

#include "testing/coro/wait_for_task.h"

#include "peak_resident.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::peakResidentKb;

// `frames` frames of `area` on `screen`, each with a palette of its own.
QByteArray gifOf(QSize screen, QRect area, int frames)
{
    IndexedGif gif;
    gif.screen = screen;
    gif.loopCount = 2;
    for (int f = 0; f < frames; ++f) {
        GifIndexedFrame frame;
        // Frame 0 gets four equal black entries, so its pixels could not tell one index from
        // another; comparing the indices themselves can.
        frame.palette = {qRgb(f, 0, 0), qRgb(0, f, 0), qRgb(0, 0, f), qRgb(f, f, f)};
        // Shifts each frame by 7 pixels more, wrapped so that it stays on the screen: with width
        // 30 and area 12, frame 2 moves by 14 % 18 = 14. The lower bound of 1 avoids a division by
        // zero when the area is as wide as the screen.
        frame.area = area.translated((f * 7) % std::max(1, screen.width() - area.width()), 0);
        // One byte for each pixel, 12 × 9 = 108 in the small case. The cast comes before the
        // product, which is then not computed in int.
        frame.indices.resize(qsizetype(area.width()) * area.height());
        for (qsizetype i = 0; i < frame.indices.size(); ++i) {
            // Stays within the four palette entries, and starts one entry later in each frame so
            // that neighbouring frames differ.
            frame.indices[i] = char((i + f) % 4);
        }
        // A different delay for each frame makes a lost or swapped one visible in the written
        // bytes.
        frame.delayCs = 3 + f;
        gif.frames.append(frame);
    }
    return writeIndexedGif(gif);
}

TEST(GifPaletteScopeTest, AGifGivesItsRecordsAndNoFrameAnyOtherPictureItsFrames)
{
    const QByteArray gif = gifOf(QSize(30, 20), QRect(0, 0, 12, 9), 3);
    const DecodedImage indexed = decodeAllFrames(gif, FrameScope::palettesElseAllFrames);
    EXPECT_TRUE(indexed.frames.isEmpty());
    ASSERT_TRUE(indexed.palette);
    EXPECT_EQ(indexed.loopCount, GifLoopCount(2));
    // Reads the same bytes directly, as the reference for the records that decoding returned.
    const std::optional<IndexedGif> source = readIndexedGif(gif);
    ASSERT_TRUE(source);
    ASSERT_EQ(indexed.palette->frames.size(), 3);
    for (int f = 0; f < 3; ++f) {
        EXPECT_EQ(indexed.palette->frames[f].indices, source->frames[f].indices) << f;
        EXPECT_EQ(indexed.palette->frames[f].palette, source->frames[f].palette) << f;
        EXPECT_EQ(indexed.palette->frames[f].area, source->frames[f].area) << f;
    }
    // Written again, it is the file it came from.
    EXPECT_EQ(ImageConvertService::encode(indexed, false, 85, ImageOutputFormat::gif), gif);

    // A PNG has no GIF records to give, so the same scope falls back to decoded frames.
    QImage still(5, 4, QImage::Format_RGB888);
    still.fill(QColor(10, 20, 30));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    still.save(&buffer, "PNG");
    const DecodedImage decoded = decodeAllFrames(png, FrameScope::palettesElseAllFrames);
    ASSERT_EQ(decoded.frames.size(), 1);
    EXPECT_FALSE(decoded.palette);
    EXPECT_EQ(decoded.first().pixels.size(), QSize(5, 4));
}

TEST(GifPaletteScopeTest, AGifConvertedToGifComposesNoCanvas)
{
    // Twenty small frames on a 2000 × 2000 screen: 320 MB of canvases if each were composed.
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("dots.gif"));
    QFile file(input);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(gifOf(QSize(2000, 2000), QRect(0, 0, 40, 30), 20));
    // Closing flushes the input before the converter opens it by path.
    file.close();
    // Taken after the input is built, so that work is not counted. A peak never falls, so the
    // difference is what the conversion added, and 64 MB is far below the 320 MB of twenty
    // canvases.
    const qint64 peakBefore = peakResidentKb();
    const ImageConvertResult result = testing::waitForTask(
        ImageConvertService::instance().convert(input, false, dir.filePath(QStringLiteral("copy.gif")), 85,
                                                ImageOutputFormat::gif));
    ASSERT_TRUE(result.success) << result.errorMessage.value_or(QString()).toStdString();
    EXPECT_LT(peakResidentKb() - peakBefore, 64 * 1024);
    const std::optional<IndexedGif> copy = readIndexedGif([&] {
        QFile written(*result.outputPath);
        return written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray();
    }());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->frames.size(), 20);
    // The frames cover only 40 × 30 pixels, so the screen size has to be carried over from the
    // source's records.
    EXPECT_EQ(copy->screen, QSize(2000, 2000));
}

}  // namespace
}  // namespace tolvane
