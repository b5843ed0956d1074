// The GIF writer's own LZW pass against giflib's line encoder: every frame must come out byte for
// byte as EGifPutLine writes it, through code-width changes, full tables and their clear codes,
// indices past the colour map, and frames with and without a map of their own.

#include "core/image_codec/encoding/gif_writer.h"

#include <QRandomGenerator>

#include <gif_lib.h>
#include <gtest/gtest.h>

namespace tolvane {
namespace {

int appendTo(GifFileType* gif, const GifByteType* data, int length)
{
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
}

ColorMapObject* mapOf(const QList<QRgb>& palette)
{
    int size = 2;
    while (size < palette.size() && size < 256) {
        size *= 2;
    }
    GifColorType colours[256] = {};
    for (int i = 0; i < palette.size() && i < 256; ++i) {
        colours[i] = {GifByteType(qRed(palette[i])), GifByteType(qGreen(palette[i])), GifByteType(qBlue(palette[i]))};
    }
    return GifMakeMapObject(size, colours);
}

// The same records written with giflib alone, each frame's rows through EGifPutLine.
QByteArray throughGiflib(const IndexedGif& source)
{
    QByteArray bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, appendTo, &error);
    EGifSetGifVersion(gif, true);
    ColorMapObject* global = source.globalPalette.isEmpty() ? nullptr : mapOf(source.globalPalette);
    EGifPutScreenDesc(gif, source.screen.width(), source.screen.height(), 8, source.backgroundIndex, global);
    GifFreeMapObject(global);
    for (const GifIndexedFrame& frame : source.frames) {
        GraphicsControlBlock control{};
        control.DisposalMode = frame.disposal;
        control.DelayTime = frame.delayCs;
        control.TransparentColor = frame.transparentIndex >= 0 ? frame.transparentIndex : NO_TRANSPARENT_COLOR;
        GifByteType extension[4];
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(EGifGCBToExtension(&control, extension)), extension);
        ColorMapObject* map = frame.palette.isEmpty() ? nullptr : mapOf(frame.palette);
        if (map == nullptr && gif->Image.ColorMap != nullptr) {
            GifFreeMapObject(gif->Image.ColorMap);
            gif->Image.ColorMap = nullptr;
        }
        EGifPutImageDesc(gif, frame.area.x(), frame.area.y(), frame.area.width(), frame.area.height(), false, map);
        GifFreeMapObject(map);
        QByteArray rows = frame.indices;  // giflib masks the rows it is given in place
        for (int y = 0; y < frame.area.height(); ++y) {
            EGifPutLine(gif, reinterpret_cast<GifPixelType*>(rows.data()) + qsizetype(y) * frame.area.width(),
                        frame.area.width());
        }
    }
    EGifCloseFile(gif, &error);
    return bytes;
}

QList<QRgb> greys(int count)
{
    QList<QRgb> palette;
    for (int i = 0; i < count; ++i) {
        palette.append(qRgb(i, 255 - i, i / 2));
    }
    return palette;
}

enum class Fill { flat, noise, stripes };

GifIndexedFrame frameOf(QSize size, QList<QRgb> palette, Fill fill, int indexRange, quint32 seed)
{
    GifIndexedFrame frame;
    frame.area = QRect(QPoint(0, 0), size);
    frame.palette = std::move(palette);
    frame.delayCs = 4;
    frame.indices.resize(qsizetype(size.width()) * size.height());
    QRandomGenerator random(seed);
    for (qsizetype i = 0; i < frame.indices.size(); ++i) {
        const int x = int(i % size.width());
        const int value = fill == Fill::flat ? 1 : fill == Fill::noise ? int(random.bounded(indexRange)) : (x / 3) % indexRange;
        frame.indices[i] = char(value);
    }
    return frame;
}

TEST(GifLzwTest, FramesAreWrittenByteForByteAsGiflibEncodesThem)
{
    struct Case {
        const char* name;
        QSize size;
        int colours;  // the frame's own map; 0: the screen's map of 256
        Fill fill;
        int indexRange;  // past `colours`: indices giflib masks to the code size
    };
    const Case cases[] = {
        {"one pixel, two colours", {1, 1}, 2, Fill::flat, 2},
        {"two colours of noise: the smallest code size, many clears", {300, 200}, 2, Fill::noise, 2},
        {"sixteen colours of noise", {500, 400}, 16, Fill::noise, 16},
        {"indices past a map of four", {37, 23}, 4, Fill::noise, 256},
        {"a flat frame: long strings, widths grow without a clear", {640, 480}, 256, Fill::flat, 256},
        {"stripes on the screen's map", {401, 97}, 0, Fill::stripes, 200},
        {"256 colours of noise: a clear every few thousand pixels", {640, 480}, 256, Fill::noise, 256},
        {"a map of 200 entries", {123, 45}, 200, Fill::noise, 200},
    };
    for (const Case& c : cases) {
        IndexedGif gif;
        gif.screen = c.size;
        gif.globalPalette = greys(256);
        gif.frames.append(frameOf(c.size, c.colours > 0 ? greys(c.colours) : QList<QRgb>{}, c.fill, c.indexRange, 5));
        EXPECT_EQ(writeIndexedGif(gif), throughGiflib(gif)) << c.name;
    }

    // Several frames, maps coming and going, a transparent index and a smaller frame inside.
    IndexedGif animation;
    animation.screen = QSize(64, 48);
    animation.globalPalette = greys(8);
    animation.frames = {frameOf({64, 48}, greys(32), Fill::noise, 32, 1), frameOf({64, 48}, {}, Fill::stripes, 8, 2),
                        frameOf({64, 48}, greys(4), Fill::noise, 4, 3)};
    animation.frames[1].transparentIndex = 3;
    animation.frames[2].area = QRect(10, 5, 64, 48).intersected(QRect(0, 0, 64, 48));
    animation.frames[2].indices.resize(qsizetype(animation.frames[2].area.width()) * animation.frames[2].area.height());
    EXPECT_EQ(writeIndexedGif(animation), throughGiflib(animation));
    // Frames enough to be coded on several threads, each still at the code size of its own map
    // or the screen's, indices past the map masked.
    IndexedGif large;
    large.screen = QSize(320, 240);
    large.globalPalette = greys(8);
    large.frames = {frameOf({320, 240}, greys(2), Fill::noise, 2, 11), frameOf({320, 240}, {}, Fill::noise, 256, 12),
                    frameOf({320, 240}, greys(200), Fill::stripes, 200, 13), frameOf({320, 240}, greys(5), Fill::noise, 256, 14)};
    EXPECT_EQ(writeIndexedGif(large), throughGiflib(large));
}

}  // namespace
}  // namespace tolvane
