// The GIF maker's file (read back with giflib) and the overlay composition.

#include "features/image_tools/services/gif/gif_maker.h"
#include "features/image_tools/services/overlay/overlay_compositor.h"

#include "tests/core/image_codec/image_samples.h"

#include "core/utils/app_errors.h"

#include <QFile>
#include <QTemporaryDir>

#include <gif_lib.h>
#include <gtest/gtest.h>

namespace tolvane {
namespace {

// Reads the GIF maker's output back through giflib into plain lists, and checks those lists and
// the overlay compositor's pixels against values worked out by hand. The tests write small
// pictures into a temporary directory and pass their paths on, so decoding is covered too. Sizes,
// tables, palettes and indices gain one entry per frame, but delays, disposals and transparent
// indices only for a frame with a graphics control block, so positions match only while every
// frame has one. A loop count of -1 means that no loop block was found.
struct ReadGif {
    QSize screen;
    int loopCount = -1;
    QList<int> delays;
    QList<int> disposals;
    QList<QSize> sizes;
    QList<int> tableSizes;
    QList<QList<QRgb>> palettes;  // each frame's local table
    QList<int> transparent;       // each frame's transparent index, -1 for none
    QList<QByteArray> indices;    // each frame's pixels, row by row
};

// The callback through which giflib pulls its input. Bytes handed over are removed from the front
// of the array, so the array itself is the read position, and at its end the count returned falls
// below the length asked for.
int readBytes(GifFileType* gif, GifByteType* into, int length)
{
    auto* source = static_cast<QByteArray*>(gif->UserData);
    const int n = std::min<int>(length, int(source->size()));
    std::memcpy(into, source->constData(), size_t(n));
    source->remove(0, n);
    return n;
}

// Takes the bytes by value because reading uses them up. A file that giflib opens but cannot read
// through gives a ReadGif still at its defaults, so callers check that a list has entries before
// they rely on its first one.
ReadGif readGif(QByteArray bytes)
{
    ReadGif read;
    int error = 0;
    GifFileType* gif = DGifOpen(&bytes, readBytes, &error);
    EXPECT_NE(gif, nullptr);
    if (!gif || DGifSlurp(gif) != GIF_OK) {
        return read;
    }
    read.screen = QSize(gif->SWidth, gif->SHeight);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        read.sizes.append(QSize(image.ImageDesc.Width, image.ImageDesc.Height));
        // A frame without a table of its own counts as 0 and gets an empty palette, which keeps
        // these lists in step with the frames.
        read.tableSizes.append(image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap->ColorCount : 0);
        QList<QRgb> palette;
        for (int c = 0; image.ImageDesc.ColorMap && c < image.ImageDesc.ColorMap->ColorCount; ++c) {
            const GifColorType& colour = image.ImageDesc.ColorMap->Colors[c];
            palette.append(qRgb(colour.Red, colour.Green, colour.Blue));
        }
        read.palettes.append(palette);
        // One byte per pixel, copied here because giflib frees the raster when the file is closed.
        read.indices.append(QByteArray(reinterpret_cast<const char*>(image.RasterBits),
                                       qsizetype(image.ImageDesc.Width) * image.ImageDesc.Height));
        GraphicsControlBlock control;
        // Delays come in hundredths of a second, and giflib gives -1 as the transparent index when
        // the block sets none.
        if (DGifSavedExtensionToGCB(gif, i, &control) == GIF_OK) {
            read.delays.append(control.DelayTime);
            read.disposals.append(control.DisposalMode);
            read.transparent.append(control.TransparentColor);
        }
        // The loop count sits in the block after the one that names the application, so the search
        // stops one short of the end to keep e + 1 valid.
        for (int e = 0; e + 1 < image.ExtensionBlockCount; ++e) {
            const ExtensionBlock& block = image.ExtensionBlocks[e];
            if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11
                && std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0) {
                const ExtensionBlock& loop = image.ExtensionBlocks[e + 1];
                // Byte 0 is the sub-block's id and the count follows, low byte first: 1, 0, 0
                // reads as 0, which means endless, and 1, 1, 0 reads as 1.
                read.loopCount = loop.Bytes[1] | (loop.Bytes[2] << 8);
            }
        }
    }
    DGifCloseFile(gif, &error);
    return read;
}

class GifMakerTest : public ::testing::Test {
protected:
    // The format chooses the encoder and the name only the file's ending, so a picture that is not
    // a PNG needs both to agree.
    QString picture(const QString& name, int w, int h, QColor colour, const char* format = "png")
    {
        QImage image(w, h, QImage::Format_RGB888);
        image.fill(colour);
        EXPECT_TRUE(test::writeFile(dir.filePath(name), test::encodedAs(image, format)));
        return dir.filePath(name);
    }
    // Each test gets a fresh directory, so the numbering of output names starts anew.
    QTemporaryDir dir;
};

TEST_F(GifMakerTest, WritesTheLoopBlockDisposalDelaysAndTheFirstFramesScreen)
{
    GifMakerRequest request;
    request.frames = {{picture("a.png", 40, 30, Qt::red), 105}, {picture("b.jpg", 20, 50, Qt::green, "jpeg"), 20},
                      {picture("c.png", 60, 10, Qt::blue), 1000}};
    ASSERT_TRUE(test::writeFile(dir.filePath("bad.png"), "nope"));
    // The unreadable picture goes in second of four. The lists below still hold three frames with
    // the delays of the other three, so it is skipped together with its own delay.
    request.frames.insert(1, {dir.filePath("bad.png"), 100});
    const ReadGif looping = readGif(GifMaker::encode(request));
    // The first frame is 40 × 30 and sets the screen; the 20 × 50 and 60 × 10 pictures after it
    // come out at that size as well.
    EXPECT_EQ(looping.screen, QSize(40, 30));
    EXPECT_EQ(looping.sizes, (QList<QSize>{{40, 30}, {40, 30}, {40, 30}}));
    // Milliseconds become hundredths with the remainder dropped: 105 gives 10, 20 gives 2 and 1000
    // gives 100.
    EXPECT_EQ(looping.delays, (QList<int>{10, 2, 100}));
    EXPECT_EQ(looping.disposals, (QList<int>{DISPOSE_BACKGROUND, DISPOSE_BACKGROUND, DISPOSE_BACKGROUND}));
    EXPECT_EQ(looping.tableSizes.first(), 256);
    EXPECT_EQ(looping.loopCount, 0);

    request.loopEnabled = false;
    request.resizeEnabled = true;
    // The target size replaces the first frame's for all frames, and 33 × 17 does not keep the 4:3
    // shape of 40 × 30, so the size must be taken as given.
    request.targetWidth = 33;
    request.targetHeight = 17;
    const ReadGif once = readGif(GifMaker::encode(request));
    // With looping off the loop block is still written, now with a count of 1; a missing block
    // would read as -1.
    EXPECT_EQ(once.loopCount, 1);
    EXPECT_EQ(once.sizes, (QList<QSize>{{33, 17}, {33, 17}, {33, 17}}));
}

TEST_F(GifMakerTest, NamesTheFileAndFailsWithoutADecodableFrame)
{
    // The ending is appended, not exchanged, so a name that already has one keeps it.
    EXPECT_EQ(GifMaker::outputFileName("x.png"), "x.png.gif");
    EXPECT_EQ(GifMaker::outputFileName("animation"), "animation.gif");
    EXPECT_EQ(GifMaker::delayCsFor(105), 10);
    GifMakerRequest request;
    request.outputDir = dir.path();
    request.frames = {{picture("a.png", 8, 8, Qt::red), 100}, {picture("b.png", 8, 8, Qt::blue), 100}};
    EXPECT_EQ(GifMaker::createNow(request), dir.filePath("animation.gif"));
    // The same request run again takes the next free number and leaves the first file alone.
    EXPECT_EQ(GifMaker::createNow(request), dir.filePath("animation_1.gif"));
    ASSERT_TRUE(test::writeFile(dir.filePath("bad.png"), "nope"));
    request.frames = {{dir.filePath("bad.png"), 100}};
    // The message is part of the check, which EXPECT_THROW alone would not cover.
    try {
        GifMaker::createNow(request);
        ADD_FAILURE() << "no error";
    } catch (const StateError& error) {
        EXPECT_EQ(error.message(), "GIF 编码失败");
    }
    // With animation.gif and animation_1.gif taken, this is the name the failed run would have
    // used, so its absence shows that nothing was left on disk.
    EXPECT_FALSE(QFile::exists(dir.filePath("animation_2.gif")));
}

// A palette picture (a PNG of 8-bit indices) keeps its table and its indices as they are: the
// quantiser would have moved its colours and dithered its pixels.
QImage palettePicture(QSize size, const QList<QRgb>& table)
{
    QImage image(size, QImage::Format_Indexed8);
    // The table must be set before the pixels, since setPixel refuses an index outside it.
    image.setColorTable(table);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // On an indexed image setPixel takes an index, not a colour. With five entries the
            // rows start 0 1 2 3 4 and 2 3 4 0 1, so neighbours differ both ways and a shifted or
            // swapped row shows.
            image.setPixel(x, y, uint((x + 2 * y) % table.size()));
        }
    }
    return image;
}

TEST_F(GifMakerTest, APalettePictureKeepsItsOwnColoursAndIndices)
{
    const QList<QRgb> table = {qRgb(1, 2, 3), qRgb(250, 10, 200), qRgb(17, 180, 90), qRgb(128, 128, 1), qRgb(3, 250, 251)};
    ASSERT_TRUE(test::writeFile(dir.filePath("p.png"), test::encodedAs(palettePicture({6, 4}, table), "png")));
    // The expected table and indices come from the file as read back, since that is the picture
    // the maker sees.
    const QImage stored(dir.filePath("p.png"));
    ASSERT_EQ(stored.format(), QImage::Format_Indexed8);  // what the decoder gives the maker
    GifMakerRequest request;
    request.frames = {{dir.filePath("p.png"), 100}, {picture("rgb.png", 6, 4, Qt::magenta), 100}};
    const ReadGif read = readGif(GifMaker::encode(request));
    ASSERT_EQ(read.palettes.size(), 2);
    EXPECT_EQ(read.tableSizes.first(), 256);  // the rest written black
    EXPECT_EQ(read.palettes.first().mid(0, table.size()), stored.colorTable());
    // Five colours leave 251 entries of padding.
    EXPECT_EQ(read.palettes.first().mid(table.size()), QList<QRgb>(256 - table.size(), qRgb(0, 0, 0)));
    QByteArray expected;
    for (int y = 0; y < 4; ++y) {
        // Rows are copied one at a time because QImage pads each scan line to a multiple of four
        // bytes: six pixels occupy eight.
        expected.append(reinterpret_cast<const char*>(stored.constScanLine(y)), 6);
    }
    EXPECT_EQ(read.indices.first(), expected);
    EXPECT_EQ(read.transparent.first(), -1);

    // Resized by nearest sampling, the picture keeps its table: each index is one of its own.
    request.resizeEnabled = true;
    // Twice 6 × 4 in both directions, so each source pixel covers a 2 × 2 block.
    request.targetWidth = 12;
    request.targetHeight = 8;
    const ReadGif resized = readGif(GifMaker::encode(request));
    EXPECT_EQ(resized.palettes.first().mid(0, table.size()), stored.colorTable());
    EXPECT_EQ(resized.indices.first().size(), 12 * 8);
    // Position 12 · 2 + 2 is the output pixel (2, 2), which halves to (1, 1) in the source.
    EXPECT_EQ(uchar(resized.indices.first().at(12 * 2 + 2)), uchar(stored.pixelIndex(1, 1)));
}

TEST_F(GifMakerTest, TheTransparentIndexIsThePalettesFirstEntryOfAlphaZero)
{
    // Entries 2 and 4 are both fully transparent: the frame's transparent index is 2, and the
    // pixels of entry 4 take it, since a GIF frame has one transparent index.
    const QList<QRgb> table = {qRgb(220, 0, 0), qRgb(0, 200, 0), qRgba(9, 9, 9, 0), qRgb(0, 0, 210), qRgba(200, 0, 0, 0)};
    ASSERT_TRUE(test::writeFile(dir.filePath("t.png"), test::encodedAs(palettePicture({5, 3}, table), "png")));
    const QImage stored(dir.filePath("t.png"));
    ASSERT_EQ(stored.format(), QImage::Format_Indexed8);
    // Searched in the table as read back, so the check follows the entry order that the maker is
    // given.
    const int firstClear = int(std::find_if(stored.colorTable().cbegin(), stored.colorTable().cend(),
                                            [](QRgb c) { return qAlpha(c) == 0; })
                               - stored.colorTable().cbegin());
    // A smaller palette picture after it stands centred on that index.
    ASSERT_TRUE(test::writeFile(dir.filePath("small.png"), test::encodedAs(palettePicture({1, 1}, {qRgb(0, 0, 210)}), "png")));
    GifMakerRequest request;
    request.frames = {{dir.filePath("t.png"), 100}, {dir.filePath("small.png"), 100}};
    const ReadGif read = readGif(GifMaker::encode(request));
    ASSERT_EQ(read.transparent.size(), 2);
    EXPECT_EQ(read.transparent.first(), firstClear);
    for (int i = 0; i < 15; ++i) {
        const int index = stored.pixelIndex(i % 5, i / 5);
        const int written = uchar(read.indices.first().at(i));
        // A pixel of any clear entry must come out as the first clear one, while opaque pixels
        // keep their index. With the table in its given order, pixel 4 has entry 4 and is written
        // as 2.
        EXPECT_EQ(written, qAlpha(stored.color(index)) == 0 ? firstClear : index) << i;
    }
    // The one-colour picture, without a transparent entry, gains one after its own for the screen
    // around it, and stands at the middle of the 5 × 3 screen.
    const QImage small = QImage(dir.filePath("small.png")).convertToFormat(QImage::Format_Indexed8);
    // The size of the old table is also the index of the entry added behind it: one colour at 0
    // puts the transparent one at 1.
    const qsizetype added = small.colorTable().size();
    EXPECT_EQ(read.transparent.at(1), added);
    EXPECT_EQ(read.palettes.at(1).mid(0, added), small.colorTable());
    QByteArray around(15, char(added));
    // Row 1, column 2 of a screen five wide, from (3 − 1) / 2 and (5 − 1) / 2.
    around[5 + 2] = char(small.pixelIndex(0, 0));
    EXPECT_EQ(read.indices.at(1), around);
}

TEST_F(GifMakerTest, AQuantisedFrameKeepsItsTransparentPixelsOnTheReservedLastEntry)
{
    QImage image(4, 2, QImage::Format_RGBA8888);
    image.fill(QColor(30, 60, 90));
    image.setPixelColor(1, 0, QColor(0, 0, 0, 0));
    // GIF has no partial alpha, so 100 of 255 must become fully transparent, although the colour
    // itself is white.
    image.setPixelColor(2, 1, QColor(255, 255, 255, 100));  // below half alpha
    ASSERT_TRUE(test::writeFile(dir.filePath("a.png"), test::encodedAs(image, "png")));
    GifMakerRequest request;
    request.frames = {{dir.filePath("a.png"), 100}, {dir.filePath("a.png"), 100}};
    const ReadGif read = readGif(GifMaker::encode(request));
    ASSERT_FALSE(read.transparent.isEmpty());
    // The last of the 256 entries is kept for transparency. The clear pixels (1, 0) and (2, 1), at
    // positions 1 and 6, use it, and the opaque pixel at position 0 must not.
    EXPECT_EQ(read.transparent.first(), 255);
    EXPECT_EQ(uchar(read.indices.first().at(1)), 255);
    EXPECT_EQ(uchar(read.indices.first().at(4 + 2)), 255);
    EXPECT_NE(uchar(read.indices.first().at(0)), 255);
}

TEST(ResizeNearest, TakesTheNearestSourcePixel)
{
    QImage image(2, 1, QImage::Format_RGB888);
    image.setPixelColor(0, 0, Qt::red);
    image.setPixelColor(1, 0, Qt::blue);
    // Columns 0 and 1 come from the red pixel, 2 and 3 from the blue one. The checks stand on
    // either side of that change, where interpolation would mix the two.
    const RasterImage out = resizeNearest(toRaster(image), 4, 2);
    EXPECT_EQ(out.pixels.pixelColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(out.pixels.pixelColor(2, 0), QColor(Qt::blue));
}

class OverlayTest : public ::testing::Test {
protected:
    QString picture(const QString& name, int w, int h, QColor colour)
    {
        // ARGB32 keeps the alpha of a transparent fill, which the layers below depend on.
        QImage image(w, h, QImage::Format_ARGB32);
        image.fill(colour);
        EXPECT_TRUE(test::writeFile(dir.filePath(name), test::encodedAs(image, "png")));
        return dir.filePath(name);
    }
    QTemporaryDir dir;
};

TEST_F(OverlayTest, OffsetsFollowTheAnchor)
{
    // The canvas comes first, then the layer: 100 − 40 = 60 and 100 − 20 = 80.
    EXPECT_EQ(OverlayCompositor::calculateOffset({100, 100}, {40, 20}, "bottomRight"), QPointF(60, 80));
    // Half pixels are kept: (101 − 50) / 2 = 25.5.
    EXPECT_EQ(OverlayCompositor::calculateOffset({101, 100}, {50, 20}, "center"), QPointF(25.5, 40));
    // A layer wider than the canvas gets a negative offset, (100 − 200) / 2 = −50.
    EXPECT_EQ(OverlayCompositor::calculateOffset({100, 100}, {200, 50}, "center"), QPointF(-50, 25));
    EXPECT_EQ(OverlayCompositor::calculateOffset({100, 100}, {40, 20}, "top"), QPointF(30, 0));
    // An unknown anchor counts as the centre.
    EXPECT_EQ(OverlayCompositor::calculateOffset({100, 100}, {40, 20}, "elsewhere"), QPointF(30, 40));
}

TEST_F(OverlayTest, SqueezesWideLayersAndBlendsStraightAlpha)
{
    // 200 × 50, left half red and right half blue, centred on 100 × 100: squeezed to 100 wide at
    // x = −50, so only its right half (blue) lands on the canvas.
    QImage wide(200, 50, QImage::Format_RGB888);
    for (int x = 0; x < 200; ++x) {
        for (int y = 0; y < 50; ++y) {
            wide.setPixelColor(x, y, x < 100 ? Qt::red : Qt::blue);
        }
    }
    ASSERT_TRUE(test::writeFile(dir.filePath("wide.png"), test::encodedAs(wide, "png")));
    const QString base = picture("base.png", 100, 100, Qt::white);
    // The offset comes from the full width of 200 while the layer is drawn 100 wide, so it ends at
    // −50 + 100 = 50. Column 49 is the last one covered and 50 shows the base; (10, 10) lies above
    // the layer, which starts at row 25.
    const RasterImage out = OverlayCompositor::compose({{base}, {dir.filePath("wide.png")}}, "center", "无法解析图片");
    EXPECT_EQ(out.pixels.pixelColor(0, 30), QColor(Qt::blue));
    EXPECT_EQ(out.pixels.pixelColor(49, 30), QColor(Qt::blue));
    EXPECT_EQ(out.pixels.pixelColor(50, 30), QColor(Qt::white));
    EXPECT_EQ(out.pixels.pixelColor(10, 10), QColor(Qt::white));

    // A half-opaque white layer over a transparent base stays white, half transparent.
    const QString clear = picture("clear.png", 10, 10, Qt::transparent);
    const QString white = picture("white.png", 10, 10, Qt::white);
    const RasterImage translucent = OverlayCompositor::compose({{clear}, {white, 0.5}}, "center", "x");
    // 255 · 0.5 rounds to 128. The colour must stay 255, since blending it with the clear base's
    // colour would turn it grey.
    EXPECT_EQ(translucent.pixels.pixelColor(5, 5), QColor(255, 255, 255, 128));
    // A hidden base leaves a transparent canvas of its size; an opacity of 0 leaves a layer out.
    const RasterImage hidden = OverlayCompositor::compose({{base, 1, false}, {white, 1}}, "topLeft", "x");
    // The canvas takes its size from the first layer even when that layer is not drawn. The 10 ×
    // 10 white layer at the top left covers (5, 5) but not (50, 50).
    EXPECT_EQ(hidden.pixels.size(), QSize(100, 100));
    EXPECT_EQ(hidden.pixels.pixelColor(50, 50).alpha(), 0);
    EXPECT_EQ(hidden.pixels.pixelColor(5, 5), QColor(Qt::white));
    const RasterImage none = OverlayCompositor::compose({{base}, {picture("black.png", 10, 10, Qt::black), 0}}, "topLeft", "x");
    EXPECT_EQ(none.pixels.pixelColor(5, 5), QColor(Qt::white));
}

TEST_F(OverlayTest, WritesNumberedPngsAndRefusesAnUndecodableBase)
{
    const QString base = picture("base.png", 20, 20, Qt::white);
    const QString top = picture("top.png", 5, 5, Qt::black);
    // The suffix follows the stem, which is why the word appears twice, and a second run adds a
    // number instead of overwriting.
    EXPECT_EQ(OverlayCompositor::composeToFileNow({{base}, {top}}, "center", dir.path(), "_overlay", "x"),
              dir.filePath("overlay_overlay.png"));
    EXPECT_EQ(OverlayCompositor::composeToFileNow({{base}, {top}}, "center", dir.path(), "_overlay", "x"),
              dir.filePath("overlay_overlay_1.png"));
    ASSERT_TRUE(test::writeFile(dir.filePath("bad.png"), "nope"));
    // An unreadable base and an empty layer list throw different types, so a caller can tell a bad
    // file from a bad call.
    EXPECT_THROW(OverlayCompositor::compose({{dir.filePath("bad.png")}, {top}}, "center", "无法解析图片"), FormatError);
    EXPECT_THROW(OverlayCompositor::compose({}, "center", "x"), ArgumentError);
}

}  // namespace
}  // namespace tolvane
