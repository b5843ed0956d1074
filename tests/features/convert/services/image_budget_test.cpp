// Image conversion of files that announce more pixels than the decoder may hold, or a frame past
// its bounds of side and area: refused from what they declare, before decoding, with the reason;
// stills decode their first frame only.

#include "features/convert/data/image/decoded_image.h"
#include "features/convert/data/image/image_convert_service.h"
#include "core/image_codec/encoding/gif_writer.h"
#include "core/image_codec/raster/raster_budget.h"

#include "testing/coro/wait_for_task.h"

#include "peak_resident.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::peakResidentKb;
using testing::waitForTask;

QByteArray fixture(const char* name)
{
    QFile file(QStringLiteral(TOLVANE_CONVERT_FIXTURES "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// `frames` one-pixel frames scattered over a `screen`, as giflib writes them: a few hundred KB
// that a decoder composing full canvases turns into frames × screen × 4 bytes.
QByteArray dotsOnScreen(QSize screen, int frames)
{
    IndexedGif gif;
    gif.screen = screen;
    gif.globalPalette = {qRgb(0, 0, 0), qRgb(255, 0, 0)};
    gif.loopCount = 0;
    for (int i = 0; i < frames; ++i) {
        GifIndexedFrame frame;
        frame.area = QRect((i * 37) % screen.width(), (i * 53) % screen.height(), 1, 1);
        frame.indices = QByteArray(1, '\1');
        frame.delayCs = 2;
        gif.frames.append(frame);
    }
    return writeIndexedGif(gif);
}

class ImageBudgetTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir_.filePath(name); }

    QString write(const QString& name, const QByteArray& bytes)
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path(name);
    }

    ImageConvertResult convert(const QString& input, const QString& output, ImageOutputFormat format)
    {
        return waitForTask(ImageConvertService::instance().convert(input, false, output, 85, format));
    }

    QTemporaryDir dir_;
};

TEST_F(ImageBudgetTest, AnimationsPastTheBudgetAreRefusedBeforeDecodingWithTheReason)
{
    const QByteArray thousands = dotsOnScreen(QSize(4000, 4000), 20000);
    ASSERT_LT(thousands.size(), 500 * 1024);
    struct Case {
        QString input;
        const char* message;
    };
    const Case cases[] = {
        {write("twelve.gif", fixture("twelve-dots-on-8000-square.gif")),
         "动画有 12 帧、画面 8000×8000，全部解码超过 512 MB 的内存上限"},
        {write("thousands.gif", thousands), "动画有 20000 帧、画面 4000×4000，全部解码超过 512 MB 的内存上限"},
    };
    const qint64 peakBefore = peakResidentKb();
    for (const Case& c : cases) {
        for (const ImageOutputFormat format : {ImageOutputFormat::gif, ImageOutputFormat::png}) {
            const ImageConvertResult result = convert(c.input, path("out"), format);
            EXPECT_FALSE(result.success);
            EXPECT_EQ(result.errorMessage, QString::fromUtf8(c.message));
        }
    }
    // Refused from the records: not even one canvas of 256 MB was composed.
    EXPECT_LT(peakResidentKb() - peakBefore, 200 * 1024);
    EXPECT_EQ(QDir(dir_.path()).entryList({QStringLiteral("out*")}, QDir::Files), QStringList());
}

TEST_F(ImageBudgetTest, AFileAboveTheReadBoundIsRefusedUnreadByName)
{
    // Sparse: a disc image picked as a picture, without its disk. Read whole it would take its
    // size in memory before any decoder looked at it.
    QFile file(path(QStringLiteral("disc.png")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(qint64(8) << 30));
    file.close();
    const qint64 peakBefore = peakResidentKb();
    const ImageConvertResult result = convert(file.fileName(), path("out"), ImageOutputFormat::png);
    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.errorMessage, QStringLiteral("disc.png 文件过大（8192 MB），最大支持 512 MB"));
    EXPECT_LT(peakResidentKb() - peakBefore, 64 * 1024);
    EXPECT_EQ(QDir(dir_.path()).entryList({QStringLiteral("out*")}, QDir::Files), QStringList());
}

TEST_F(ImageBudgetTest, StillOutputsDecodeTheFirstFrameOnly)
{
    const QString input = write("thousands.gif", dotsOnScreen(QSize(4000, 4000), 20000));
    const ImageConvertResult jpeg = convert(input, path("first.jpg"), ImageOutputFormat::jpg);
    ASSERT_TRUE(jpeg.success) << jpeg.errorMessage.value_or(QString()).toStdString();
    EXPECT_EQ(QImageReader(*jpeg.outputPath).size(), QSize(4000, 4000));
}

TEST_F(ImageBudgetTest, APictureLargerThanOneFrameMayBeSaysSo)
{
    // One frame on a 20000 × 20000 screen: 1.6 GB as RGBA, whatever the output.
    const QString input = write("wide.gif", dotsOnScreen(QSize(20000, 20000), 1));
    for (const ImageOutputFormat format : {ImageOutputFormat::jpg, ImageOutputFormat::gif}) {
        const ImageConvertResult result = convert(input, path("out"), format);
        EXPECT_EQ(result.errorMessage, QStringLiteral("图片画面 20000×20000 过大，解码超过 512 MB 的内存上限"));
    }
}

// 71 bytes of GIF declaring a 65,535 × 1,279 screen: 84 million pixels, under the memory budget,
// that took seconds of dithering for its single one-pixel frame. Refused from the header instead.
TEST_F(ImageBudgetTest, AFrameWiderThanTheBoundIsRefusedBeforeDecodingWithTheReason)
{
    const QString input = write("wide.gif", fixture("dot-on-65535-wide-screen.gif"));
    ASSERT_EQ(QFileInfo(input).size(), 71);
    const qint64 peakBefore = peakResidentKb();
    for (const ImageOutputFormat format : {ImageOutputFormat::gif, ImageOutputFormat::png, ImageOutputFormat::jpg}) {
        const ImageConvertResult result = convert(input, path("out"), format);
        EXPECT_FALSE(result.success);
        EXPECT_EQ(result.errorMessage,
                  QStringLiteral("图片画面 65535×1279 过大：每边最多 32768 像素，面积最多 128 百万像素"));
    }
    // Not one 335 MB canvas was composed.
    EXPECT_LT(peakResidentKb() - peakBefore, 200 * 1024);
    EXPECT_EQ(QDir(dir_.path()).entryList({QStringLiteral("out*")}, QDir::Files), QStringList());
}

TEST(FrameSizeBoundsTest, EachSideAndTheAreaAreBounded)
{
    const struct {
        QSize frame;
        bool refused;
    } cases[] = {
        {{32768, 1}, false},     {{32769, 1}, true},    {{1, 32769}, true},     {{30000, 4000}, false},
        {{16000, 8000}, false},  {{16000, 8001}, true}, {{11314, 11314}, true}, {{0, 0}, false},
    };
    for (const auto& c : cases) {
        bool refused = false;
        try {
            checkFrameSize(c.frame);
        } catch (const RasterFrameSizeError& error) {
            refused = true;
            EXPECT_EQ(error.canvas(), c.frame);
        }
        EXPECT_EQ(refused, c.refused) << c.frame.width() << "x" << c.frame.height();
    }
}

TEST_F(ImageBudgetTest, AGifOnlyQtReadsIsQuantisedAgainOnItsWholeScreen)
{
    // giflib stops at a stray record that Qt's reader skips, so the frame is quantised afresh: one
    // flat 520 × 31238 canvas, whose palette is learnt from a sample rather than every pixel.
    const QString input = write("tall.gif", fixture("dot-on-tall-screen.gif"));
    const ImageConvertResult result = convert(input, path("tall-copy.gif"), ImageOutputFormat::gif);
    ASSERT_TRUE(result.success) << result.errorMessage.value_or(QString()).toStdString();
    QImage copy;
    ASSERT_TRUE(copy.load(*result.outputPath));
    EXPECT_EQ(copy.size(), QSize(520, 31238));
    const QColor far = copy.pixelColor(519, 31237);
    EXPECT_NEAR(far.red(), 0x30, 2);
    EXPECT_NEAR(far.green(), 0x03, 2);
    EXPECT_NEAR(far.blue(), 0x00, 2);
}

TEST(DecodeAllFramesTest, DecodesWhatTheOutputNeeds)
{
    const QByteArray twelve = fixture("twelve-dots-on-8000-square.gif");
    try {
        decodeAllFrames(twelve, FrameScope::allFrames);
        ADD_FAILURE() << "twelve 8000 × 8000 frames decoded";
    } catch (const RasterBudgetError& refused) {
        EXPECT_EQ(refused.frames(), 12);
        EXPECT_EQ(refused.canvas(), QSize(8000, 8000));
    }

    const QByteArray small = dotsOnScreen(QSize(30, 20), 3);
    struct Case {
        FrameScope scope;
        qsizetype frames;
        bool palette;
    };
    for (const Case& c : {Case{FrameScope::firstFrame, 1, false}, Case{FrameScope::allFrames, 3, false},
                          Case{FrameScope::allFramesAndPalettes, 3, true}}) {
        const DecodedImage image = decodeAllFrames(small, c.scope);
        EXPECT_EQ(image.frames.size(), c.frames);
        EXPECT_EQ(image.palette.has_value(), c.palette);
        EXPECT_EQ(image.first().pixels.size(), QSize(30, 20));
    }
}

}  // namespace
}  // namespace tolvane
