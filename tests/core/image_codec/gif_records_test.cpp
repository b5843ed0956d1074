// The GIF reader and writer on hostile and unusual records: frames that announce more than the
// screen, palettes that come and go between frames, and a re-encode that keeps every index.

#include "core/image_codec/encoding/gif_layout.h"
#include "core/image_codec/encoding/gif_reader.h"
#include "core/image_codec/encoding/gif_writer.h"
#include "core/image_codec/encoding/neuquant.h"

#include <QFile>
#include <QImage>
#include <QSet>

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <malloc.h>

namespace tolvane {
namespace {

QByteArray fixture(const char* name)
{
    QFile file(QStringLiteral(TOLVANE_IMAGE_FIXTURES "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

GifIndexedFrame frameOf(QRect area, QList<QRgb> palette, char index)
{
    GifIndexedFrame frame;
    frame.area = area;
    frame.palette = std::move(palette);
    frame.indices = QByteArray(qsizetype(area.width()) * area.height(), index);
    frame.delayCs = 7;
    return frame;
}

TEST(GifLayoutTest, WalksScreenAndFrameRectanglesWithoutDecoding)
{
    IndexedGif gif;
    gif.screen = QSize(9, 5);
    gif.globalPalette = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    gif.loopCount = 0;
    gif.frames = {frameOf(QRect(0, 0, 9, 5), {}, 1), frameOf(QRect(2, 1, 3, 4), {qRgb(1, 2, 3), qRgb(4, 5, 6)}, 0)};
    const QByteArray bytes = writeIndexedGif(gif);
    const auto layout = scanGifLayout(bytes);
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->screen, QSize(9, 5));
    EXPECT_EQ(layout->frames, (QList<QRect>{QRect(0, 0, 9, 5), QRect(2, 1, 3, 4)}));
    EXPECT_TRUE(layout->complete);

    const auto cut = scanGifLayout(bytes.left(bytes.size() - 8));
    ASSERT_TRUE(cut);
    EXPECT_FALSE(cut->complete);
    EXPECT_EQ(cut->frames.size(), 2);
    EXPECT_FALSE(scanGifLayout("\x89PNG\r\n\x1a\n"));
}

TEST(GifReaderTest, RefusesFramesLargerThanTheScreenBeforeAllocatingThem)
{
    // 50 bytes: a 1 × 1 screen whose second frame announces 46000 × 46000 pixels (2.1 GB).
    const QByteArray hostile = fixture("frame-larger-than-screen.gif");
    ASSERT_EQ(hostile.size(), 50);
    const auto layout = scanGifLayout(hostile);
    ASSERT_TRUE(layout);
    ASSERT_EQ(layout->frames.size(), 2);
    EXPECT_EQ(layout->frames[1].size(), QSize(46000, 46000));
    EXPECT_FALSE(readIndexedGif(hostile));

    // Whole data does not make a frame larger than the screen acceptable; the screen's own size is.
    IndexedGif small;
    small.screen = QSize(1, 1);
    small.globalPalette = {qRgb(255, 255, 255), qRgb(0, 0, 0)};
    small.frames = {frameOf(QRect(0, 0, 1, 1), {}, 0)};
    EXPECT_TRUE(readIndexedGif(writeIndexedGif(small)));
    small.frames = {frameOf(QRect(0, 0, 2, 2), {}, 0)};
    EXPECT_FALSE(readIndexedGif(writeIndexedGif(small)));
}

TEST(GifReaderTest, ReadsInterlacedFramesDelaysTransparencyAndLoop)
{
    // giflib writes an interlaced frame when asked; the reader must give its rows in order.
    int error = 0;
    QByteArray bytes;
    GifFileType* out = EGifOpen(&bytes, [](GifFileType* gif, const GifByteType* data, int length) {
        static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
        return length;
    }, &error);
    ASSERT_NE(out, nullptr);
    EGifSetGifVersion(out, true);
    GifColorType colours[4] = {{0, 0, 0}, {10, 10, 10}, {20, 20, 20}, {30, 30, 30}};
    ColorMapObject* map = GifMakeMapObject(4, colours);
    ASSERT_EQ(EGifPutScreenDesc(out, 2, 10, 8, 0, map), GIF_OK);
    GifFreeMapObject(map);
    const GifByteType loop[3] = {1, 5, 0};
    EGifPutExtensionLeader(out, APPLICATION_EXT_FUNC_CODE);
    EGifPutExtensionBlock(out, 11, "NETSCAPE2.0");
    EGifPutExtensionBlock(out, 3, loop);
    EGifPutExtensionTrailer(out);
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_BACKGROUND;
    control.DelayTime = 12;
    control.TransparentColor = 3;
    GifByteType extension[4];
    EGifPutExtension(out, GRAPHICS_EXT_FUNC_CODE, int(EGifGCBToExtension(&control, extension)), extension);
    ASSERT_EQ(EGifPutImageDesc(out, 0, 0, 2, 10, true, nullptr), GIF_OK);
    // Interlaced order: rows 0, 8; 4; 2, 6; 1, 3, 5, 7, 9. Row y holds the index y % 4 twice.
    for (const int y : {0, 8, 4, 2, 6, 1, 3, 5, 7, 9}) {
        GifPixelType row[2] = {GifPixelType(y % 4), GifPixelType(y % 4)};
        ASSERT_EQ(EGifPutLine(out, row, 2), GIF_OK);
    }
    ASSERT_EQ(EGifCloseFile(out, &error), GIF_OK);

    const auto gif = readIndexedGif(bytes);
    ASSERT_TRUE(gif);
    EXPECT_EQ(gif->loopCount, 5);
    ASSERT_EQ(gif->frames.size(), 1);
    const GifIndexedFrame& frame = gif->frames.first();
    EXPECT_EQ(frame.delayCs, 12);
    EXPECT_EQ(frame.transparentIndex, 3);
    EXPECT_EQ(frame.disposal, DISPOSE_BACKGROUND);
    EXPECT_EQ(frame.indices, QByteArray("\0\0\1\1\2\2\3\3\0\0\1\1\2\2\3\3\0\0\1\1", 20));
}

qint64 heapInUse()
{
    return qint64(mallinfo2().uordblks);
}

// A frame that uses the global palette after one with its own map: giflib's copy of the earlier
// map must not be lost on every such frame.
TEST(GifWriterTest, AFrameWithoutAMapAfterOneWithAMapRewritesAndFreesIt)
{
    const QByteArray source = fixture("local-map-then-global.gif");
    const auto gif = readIndexedGif(source);
    ASSERT_TRUE(gif);
    ASSERT_GE(gif->frames.size(), 2);
    ASSERT_FALSE(gif->frames[0].palette.isEmpty());
    ASSERT_TRUE(gif->frames[1].palette.isEmpty());
    const QByteArray copy = writeIndexedGif(*gif);
    const auto again = readIndexedGif(copy);
    ASSERT_TRUE(again);
    ASSERT_EQ(again->frames.size(), gif->frames.size());
    for (int i = 0; i < gif->frames.size(); ++i) {
        EXPECT_EQ(again->frames[i].indices, gif->frames[i].indices) << i;
        EXPECT_EQ(again->frames[i].area, gif->frames[i].area) << i;
        EXPECT_EQ(again->frames[i].palette.isEmpty(), gif->frames[i].palette.isEmpty()) << i;
    }

    // Many frames alternating between their own map of 256 colours and none: a lost map is
    // 24 + 3 × 256 bytes a frame, so 2000 frames would leave over 1.5 MB behind.
    IndexedGif alternating;
    alternating.screen = QSize(1, 1);
    alternating.globalPalette = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    QList<QRgb> full;
    for (int i = 0; i < 256; ++i) {
        full.append(qRgb(i, i, i));
    }
    for (int i = 0; i < 2000; ++i) {
        alternating.frames.append(frameOf(QRect(0, 0, 1, 1), i % 2 == 0 ? full : QList<QRgb>{}, 1));
    }
    writeIndexedGif(alternating);  // warms the allocator's pools
    const qint64 before = heapInUse();
    EXPECT_GT(writeIndexedGif(alternating).size(), 0);
    const qint64 grown = heapInUse() - before;
    // Under a sanitizer the allocator keeps its own books (and its leak check speaks instead).
    EXPECT_LT(grown, 1000 * (24 + 3 * 256) / 4) << "bytes still held after the write";
}

// A palette is learnt from a bounded, even sample: a 1 × 1 frame composed on a 520 × 31238
// screen must not cost a learning pass over 16 million pixels, for this frame and every next one.
TEST(NeuQuantSampleTest, AHugeCanvasIsThinnedEvenlyAndASmallPictureGivesEveryPixel)
{
    QImage small(40, 30, QImage::Format_RGBA8888);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            small.setPixelColor(x, y, QColor(x, y, 7, x == 3 ? 0 : 255));
        }
    }
    const QByteArray every = learningSample(toRaster(small), 10);
    ASSERT_EQ(every.size(), 39 * 30 * 3);  // all but the transparent column
    EXPECT_EQ(every.left(9), QByteArray("\0\0\7\1\0\7\2\0\7", 9));

    // Each pixel names its column (red, green) and row (blue, in steps of 128 rows).
    QImage tall(520, 31238, QImage::Format_RGB888);
    for (int y = 0; y < tall.height(); ++y) {
        uchar* row = tall.scanLine(y);
        for (int x = 0; x < tall.width(); ++x) {
            row[3 * x] = uchar(x % 256);
            row[3 * x + 1] = uchar(x / 256);
            row[3 * x + 2] = uchar(y / 128);
        }
    }
    const QByteArray thinned = learningSample(toRaster(tall), 10);
    const qint64 most = kMaxLearningSamples * 10 * 3;
    EXPECT_LE(thinned.size(), most);
    EXPECT_GT(thinned.size(), most / 2);
    QSet<int> columns;
    QSet<int> bands;
    for (qsizetype at = 0; at + 2 < thinned.size(); at += 3) {
        columns.insert(uchar(thinned[at]) + 256 * uchar(thinned[at + 1]));
        bands.insert(uchar(thinned[at + 2]));
    }
    EXPECT_EQ(columns.size(), 520);
    EXPECT_EQ(bands.size(), (31238 + 127) / 128);
}

}  // namespace
}  // namespace tolvane
