// The GIF maker's file (read back with giflib) and the overlay composition.

#include "features/image_tools/services/gif/gif_maker.h"
#include "features/image_tools/services/overlay/overlay_compositor.h"

#include "image_samples.h"

#include "core/utils/app_errors.h"

#include <QFile>
#include <QTemporaryDir>

#include <gif_lib.h>
#include <gtest/gtest.h>

namespace tolvane {
namespace {

struct ReadGif {
    QSize screen;
    int loopCount = -1;
    QList<int> delays;
    QList<int> disposals;
    QList<QSize> sizes;
    QList<int> tableSizes;
};

int readBytes(GifFileType* gif, GifByteType* into, int length)
{
    auto* source = static_cast<QByteArray*>(gif->UserData);
    const int n = std::min<int>(length, int(source->size()));
    std::memcpy(into, source->constData(), size_t(n));
    source->remove(0, n);
    return n;
}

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
        read.tableSizes.append(image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap->ColorCount : 0);
        GraphicsControlBlock control;
        if (DGifSavedExtensionToGCB(gif, i, &control) == GIF_OK) {
            read.delays.append(control.DelayTime);
            read.disposals.append(control.DisposalMode);
        }
        for (int e = 0; e + 1 < image.ExtensionBlockCount; ++e) {
            const ExtensionBlock& block = image.ExtensionBlocks[e];
            if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11
                && std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0) {
                const ExtensionBlock& loop = image.ExtensionBlocks[e + 1];
                read.loopCount = loop.Bytes[1] | (loop.Bytes[2] << 8);
            }
        }
    }
    DGifCloseFile(gif, &error);
    return read;
}

class GifMakerTest : public ::testing::Test {
protected:
    QString picture(const QString& name, int w, int h, QColor colour, const char* format = "png")
    {
        QImage image(w, h, QImage::Format_RGB888);
        image.fill(colour);
        EXPECT_TRUE(test::writeFile(dir.filePath(name), test::encodedAs(image, format)));
        return dir.filePath(name);
    }
    QTemporaryDir dir;
};

TEST_F(GifMakerTest, WritesTheLoopBlockDisposalDelaysAndTheFirstFramesScreen)
{
    GifMakerRequest request;
    request.frames = {{picture("a.png", 40, 30, Qt::red), 105}, {picture("b.jpg", 20, 50, Qt::green, "jpeg"), 20},
                      {picture("c.png", 60, 10, Qt::blue), 1000}};
    ASSERT_TRUE(test::writeFile(dir.filePath("bad.png"), "nope"));
    request.frames.insert(1, {dir.filePath("bad.png"), 100});
    const ReadGif looping = readGif(GifMaker::encode(request));
    EXPECT_EQ(looping.screen, QSize(40, 30));
    EXPECT_EQ(looping.sizes, (QList<QSize>{{40, 30}, {40, 30}, {40, 30}}));
    EXPECT_EQ(looping.delays, (QList<int>{10, 2, 100}));
    EXPECT_EQ(looping.disposals, (QList<int>{DISPOSE_BACKGROUND, DISPOSE_BACKGROUND, DISPOSE_BACKGROUND}));
    EXPECT_EQ(looping.tableSizes.first(), 256);
    EXPECT_EQ(looping.loopCount, 0);

    request.loopEnabled = false;
    request.resizeEnabled = true;
    request.targetWidth = 33;
    request.targetHeight = 17;
    const ReadGif once = readGif(GifMaker::encode(request));
    EXPECT_EQ(once.loopCount, 1);
    EXPECT_EQ(once.sizes, (QList<QSize>{{33, 17}, {33, 17}, {33, 17}}));
}

TEST_F(GifMakerTest, NamesTheFileAndFailsWithoutADecodableFrame)
{
    EXPECT_EQ(GifMaker::outputFileName("x.png"), "x.png.gif");
    EXPECT_EQ(GifMaker::outputFileName("animation"), "animation.gif");
    EXPECT_EQ(GifMaker::delayCsFor(105), 10);
    GifMakerRequest request;
    request.outputDir = dir.path();
    request.frames = {{picture("a.png", 8, 8, Qt::red), 100}, {picture("b.png", 8, 8, Qt::blue), 100}};
    EXPECT_EQ(GifMaker::createNow(request), dir.filePath("animation.gif"));
    EXPECT_EQ(GifMaker::createNow(request), dir.filePath("animation_1.gif"));
    ASSERT_TRUE(test::writeFile(dir.filePath("bad.png"), "nope"));
    request.frames = {{dir.filePath("bad.png"), 100}};
    try {
        GifMaker::createNow(request);
        ADD_FAILURE() << "no error";
    } catch (const StateError& error) {
        EXPECT_EQ(error.message(), "GIF 编码失败");
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("animation_2.gif")));
}

TEST(ResizeNearest, TakesTheNearestSourcePixel)
{
    QImage image(2, 1, QImage::Format_RGB888);
    image.setPixelColor(0, 0, Qt::red);
    image.setPixelColor(1, 0, Qt::blue);
    const RasterImage out = resizeNearest(toRaster(image), 4, 2);
    EXPECT_EQ(out.pixels.pixelColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(out.pixels.pixelColor(2, 0), QColor(Qt::blue));
}

class OverlayTest : public ::testing::Test {
protected:
    QString picture(const QString& name, int w, int h, QColor colour)
    {
        QImage image(w, h, QImage::Format_ARGB32);
        image.fill(colour);
        EXPECT_TRUE(test::writeFile(dir.filePath(name), test::encodedAs(image, "png")));
        return dir.filePath(name);
    }
    QTemporaryDir dir;
};

TEST_F(OverlayTest, OffsetsFollowTheAnchor)
{
    EXPECT_EQ(OverlayCompositor::calculateOffset({100, 100}, {40, 20}, "bottomRight"), QPointF(60, 80));
    EXPECT_EQ(OverlayCompositor::calculateOffset({101, 100}, {50, 20}, "center"), QPointF(25.5, 40));
    EXPECT_EQ(OverlayCompositor::calculateOffset({100, 100}, {200, 50}, "center"), QPointF(-50, 25));
    EXPECT_EQ(OverlayCompositor::calculateOffset({100, 100}, {40, 20}, "top"), QPointF(30, 0));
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
    const RasterImage out = OverlayCompositor::compose({{base}, {dir.filePath("wide.png")}}, "center", "无法解析图片");
    EXPECT_EQ(out.pixels.pixelColor(0, 30), QColor(Qt::blue));
    EXPECT_EQ(out.pixels.pixelColor(49, 30), QColor(Qt::blue));
    EXPECT_EQ(out.pixels.pixelColor(50, 30), QColor(Qt::white));
    EXPECT_EQ(out.pixels.pixelColor(10, 10), QColor(Qt::white));

    // A half-opaque white layer over a transparent base stays white, half transparent.
    const QString clear = picture("clear.png", 10, 10, Qt::transparent);
    const QString white = picture("white.png", 10, 10, Qt::white);
    const RasterImage translucent = OverlayCompositor::compose({{clear}, {white, 0.5}}, "center", "x");
    EXPECT_EQ(translucent.pixels.pixelColor(5, 5), QColor(255, 255, 255, 128));
    // A hidden base leaves a transparent canvas of its size; an opacity of 0 leaves a layer out.
    const RasterImage hidden = OverlayCompositor::compose({{base, 1, false}, {white, 1}}, "topLeft", "x");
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
    EXPECT_EQ(OverlayCompositor::composeToFileNow({{base}, {top}}, "center", dir.path(), "_overlay", "x"),
              dir.filePath("overlay_overlay.png"));
    EXPECT_EQ(OverlayCompositor::composeToFileNow({{base}, {top}}, "center", dir.path(), "_overlay", "x"),
              dir.filePath("overlay_overlay_1.png"));
    ASSERT_TRUE(test::writeFile(dir.filePath("bad.png"), "nope"));
    EXPECT_THROW(OverlayCompositor::compose({{dir.filePath("bad.png")}, {top}}, "center", "无法解析图片"), FormatError);
    EXPECT_THROW(OverlayCompositor::compose({}, "center", "x"), ArgumentError);
}

}  // namespace
}  // namespace tolvane
