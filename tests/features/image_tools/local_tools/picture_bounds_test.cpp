// Every image tool and every preview reads a picture through the one bounded reader: 72 bytes of
// GIF declaring a 65,535 × 1,279 screen (84 million pixels, under the memory budget, seconds of
// quantising and most of a gigabyte once decoded) are refused with the frame bound in the text,
// and nothing is written. Animations past the memory budget are refused with the budget.

#include "features/image_tools/local_tools/analysis/image_color_analysis_service.h"
#include "features/image_tools/local_tools/analysis/image_info_service.h"
#include "features/image_tools/local_tools/optimization/image_compress_service.h"
#include "features/image_tools/local_tools/optimization/image_metadata_remove_service.h"
#include "features/image_tools/local_tools/transform/image_crop_service.h"
#include "features/image_tools/local_tools/transform/image_resize_service.h"
#include "features/image_tools/local_tools/transform/image_rotate_service.h"
#include "features/image_tools/services/code/image_qrcode_render_service.h"
#include "features/image_tools/services/code/image_qrcode_service.h"
#include "features/image_tools/services/effects/image_effect_service.h"
#include "core/image_codec/encoding/gif_writer.h"
#include "features/image_tools/services/gif/gif_maker.h"
#include "features/image_tools/services/overlay/overlay_compositor.h"
#include "core/image_codec/raster/raster_image.h"
#include "features/image_tools/services/stitch/image_stitch_service.h"
#include "features/image_tools/services/watermark/image_watermark_service.h"

#include "core/utils/app_errors.h"

#include "local_samples.h"
#include "testing/coro/wait_for_task.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::encodedAs;
using test::writeFile;
using tolvane::testing::waitForTask;

// The side is what trips the bound: 65535 is over 32768, while the area, 65535 × 1279 = 83,819,265
// pixels, stays under 128 million.
const char kFrameRefusal[] = "图片画面 65535×1279 过大：每边最多 32768 像素，面积最多 128 百万像素";

// What a tool answered: its error text (empty on success).
struct Answer {
    bool success = false;
    QString error;
};

// Fits the result types that carry `success` and an optional `error`. A failure without a text
// comes back as an empty string, which then differs from the refusal the tests expect.
template <class Result>
Answer answerOf(const Result& result)
{
    return {result.success, result.error.value_or(QString())};
}

// A tool run on `input` (the picture under test) with `ordinary` (a good picture for its other
// inputs), writing into `out`.
struct PictureTool {
    // Printed with a failed check, and also the key by which the animation test picks its tools,
    // so a renamed entry has to be renamed there as well.
    const char* name;
    std::function<Answer(const QString& input, const QString& ordinary, const QString& out)> run;
};

// The services that throw their failure as an AppError answer with its message.
Answer thrown(const std::function<void()>& run)
{
    // What the call returns is dropped; reaching the next line counts as success. An exception of
    // another type is not turned into an answer but leaves the function, and GoogleTest reports it
    // as a failure of the test.
    try {
        run();
        return {true, {}};
    } catch (const AppError& error) {
        return {false, error.message()};
    }
}

// The other parameters of each entry are ordinary ones, so that a refusal can be put down to the
// picture. Several entries share an output name such as /r.png, which does no harm while the runs
// are expected to write nothing.
const PictureTool kPictureTools[] = {
    {"crop",
     [](const QString& in, const QString&, const QString& out) {
         // The left half at full height, a rectangle inside the picture.
         return answerOf(waitForTask(ImageCropService::instance().crop(in, out + "/crop.png", 90, {0, 0, 0.5, 1})));
     }},
    {"resize",
     [](const QString& in, const QString&, const QString& out) {
         // The target is a tiny 6 × 3, so the size of the output cannot be the reason for a
         // refusal: the bound has to be applied to what is read.
         return answerOf(waitForTask(ImageResizeService::instance().resize(
             {.inputPath = in, .targetWidth = 6, .targetHeight = 3, .mode = ResizeMode::stretch, .outputPath = out + "/r.png"})));
     }},
    {"rotate to PNG",
     [](const QString& in, const QString&, const QString& out) {
         return answerOf(
             waitForTask(ImageRotateService::instance().transform({.inputPath = in, .outputPath = out + "/r.png", .rotation = 90})));
     }},
    // A GIF that stays a GIF is turned in its palettes and indices, with the same bound.
    {"rotate to GIF",
     [](const QString& in, const QString&, const QString& out) {
         return answerOf(
             waitForTask(ImageRotateService::instance().transform({.inputPath = in, .outputPath = out + "/r.gif", .rotation = 90})));
     }},
    {"compress",
     [](const QString& in, const QString&, const QString& out) {
         return answerOf(waitForTask(ImageCompressService::instance().compress({.inputPath = in, .outputPath = out + "/c.gif"})));
     }},
    {"metadata removal",
     [](const QString& in, const QString&, const QString& out) {
         return answerOf(waitForTask(ImageMetadataRemoveService::instance().remove({.inputPath = in, .outputFolder = out})));
     }},
    {"information", [](const QString& in, const QString&, const QString&) {
         // This service and the colour analysis below write no file and report by throwing, hence
         // `thrown` in place of `answerOf`.
         return thrown([&] { waitForTask(ImageInfoService::instance().inspect(in)); });
     }},
    {"colour analysis", [](const QString& in, const QString&, const QString&) {
         return thrown([&] { waitForTask(ImageColorAnalysisService::instance().analyze(in, 8)); });
     }},
    {"effects",
     [](const QString& in, const QString&, const QString& out) {
         return answerOf(waitForTask(
             ImageEffectService::instance().applyEffects({.inputPath = in, .outputPath = out + "/e.gif", .brightness = 10})));
     }},
    {"text watermark",
     [](const QString& in, const QString&, const QString& out) {
         return answerOf(waitForTask(
             ImageWatermarkService::instance().addTextWatermark({.inputPath = in, .text = "mark", .outputPath = out + "/w.png"})));
     }},
    {"image watermark, the picture",
     [](const QString& in, const QString& ordinary, const QString& out) {
         return answerOf(waitForTask(ImageWatermarkService::instance().addImageWatermark(
             {.inputPath = in, .watermarkPath = ordinary, .outputPath = out + "/w.png"})));
     }},
    {"image watermark, the mark",
     [](const QString& in, const QString& ordinary, const QString& out) {
         // The same call with the two roles swapped: the mark is read from a second path, and the
         // bound has to hold there too.
         return answerOf(waitForTask(ImageWatermarkService::instance().addImageWatermark(
             {.inputPath = ordinary, .watermarkPath = in, .outputPath = out + "/w.png"})));
     }},
    {"stitch",
     [](const QString& in, const QString& ordinary, const QString& out) {
         // The good picture comes first, so the refusal has to come from a later entry of the
         // list, after one picture that can be read.
         return answerOf(ImageStitchService::stitchByPathsNow({.paths = {ordinary, in}, .outputPath = out + "/s.png"}));
     }},
    {"overlay", [](const QString& in, const QString& ordinary, const QString& out) {
         // The last argument is a general text saying that the picture cannot be parsed. The test
         // expects the frame bound instead, so that text must not cover the more exact reason.
         return thrown([&] { OverlayCompositor::composeToFileNow({{in}, {ordinary}}, "center", out, "_o", "无法解析图片"); });
     }},
    {"GIF maker", [](const QString& in, const QString&, const QString& out) {
         // The same picture stands in for both frames, so the refusal does not depend on which of
         // them is read first.
         return thrown([&] { GifMaker::createNow({.frames = {{in, 100}, {in, 100}}, .outputDir = out}); });
     }},
    {"QR code reading",
     [](const QString& in, const QString&, const QString&) {
         // This result type names its text `errorMessage`, so `answerOf` does not fit and the
         // answer is put together by hand.
         const ImageQRCodeDecodeResult read = ImageQRCodeService::decodeFileNow(in);
         return Answer{read.success, read.errorMessage.value_or(QString())};
     }},
    {"QR code logo", [](const QString& in, const QString&, const QString& out) {
         return thrown([&] {
             // The content is a valid single letter, which leaves the logo as the cause of the
             // failure.
             waitForTask(ImageQrcodeRenderService::instance().renderFile({.content = "x", .logoPath = in}, out + "/q.png"));
         });
     }},
};

// GoogleTest builds a new fixture for each test, so each one starts with its own temporary folder
// and an empty output folder.
class PictureBoundsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Outputs get a folder of their own; in the root, ordinary.png and the generated GIF would
        // be counted as written files.
        ASSERT_TRUE(QDir(dir.path()).mkdir("out"));
        ordinary = dir.filePath("ordinary.png");
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        ASSERT_TRUE(writeFile(ordinary, encodedAs(picture, "png")));
    }

    QString out() const { return dir.filePath("out"); }
    // Lists plain files directly in the output folder; an empty list is the proof that a refused
    // run left nothing there.
    QStringList written() const { return QDir(out()).entryList(QDir::Files); }

    QTemporaryDir dir;
    QString ordinary;
};

TEST_F(PictureBoundsTest, EveryToolRefusesAScreenPastTheFrameBoundWithTheBoundAndWritesNothing)
{
    // QStringLiteral needs a string literal, so the macro has to expand to a quoted path.
    const QString wide = QStringLiteral(TOLVANE_WIDE_SCREEN_GIF);
    // Stops here when the sample is absent; otherwise each tool would report a missing file and
    // the real cause would be buried under a long list of wrong texts.
    ASSERT_TRUE(QFile::exists(wide));
    for (const PictureTool& tool : kPictureTools) {
        const Answer answer = tool.run(wide, ordinary, out());
        EXPECT_FALSE(answer.success) << tool.name;
        // The full text is compared, since a bare failure could also come from a decoder that gave
        // up for some other reason.
        EXPECT_EQ(answer.error, QString::fromUtf8(kFrameRefusal)) << tool.name;
    }
    // Checked once after the loop, so it covers the outputs of all the tools together.
    EXPECT_EQ(written(), QStringList());
}

TEST_F(PictureBoundsTest, EveryPreviewReadsNothingOfAScreenPastTheFrameBound)
{
    const QString wide = QStringLiteral(TOLVANE_WIDE_SCREEN_GIF);
    struct Preview {
        const char* name;
        std::function<QImage()> read;
    };
    // The first four go through the reader that scales to a box, once for each way of fitting, and
    // the last two through the one that reads whole pictures, once for each way of finding the
    // format. A small box must not let the picture past the bound.
    const Preview previews[] = {
        {"within a box", [&] { return readShownPicture(wide, {.box = {200, 200}}); }},
        {"covering a box", [&] { return readShownPicture(wide, {.box = {200, 200}, .fit = PictureFit::cover}); }},
        {"filling a box", [&] { return readShownPicture(wide, {.box = {200, 200}, .fit = PictureFit::fill}); }},
        {"at a width", [&] { return readShownPicture(wide, {.box = {120, 240}, .fit = PictureFit::atWidth}); }},
        {"whole, by content", [&] { return readBoundedPicture(wide, kPreviewAllocationLimitMb, PictureFormatBy::content); }},
        {"whole, by name", [&] { return readBoundedPicture(wide, kPreviewAllocationLimitMb, PictureFormatBy::nameThenContent); }},
    };
    for (const Preview& preview : previews) {
        // The preview readers give no reason: a null image is their refusal.
        EXPECT_TRUE(preview.read().isNull()) << preview.name;
    }
    // Starts at a size the file does not have, so an output argument that was left untouched would
    // fail the comparison below.
    QSize upright(1, 1);
    // The image is dropped on purpose; this call is made for the size alone, which is reported
    // even though the picture is refused.
    readShownPicture(wide, {.box = {200, 200}}, &upright);
    EXPECT_EQ(upright, QSize(65535, 1279));  // what the file declares, told without decoding it
}

// 300 frames of 800 × 600 are 576 MB as pictures: past the 512 MB budget. The file is valid (one
// dot a frame), so it is not "unreadable": the tools say the budget, as the converter does.
TEST_F(PictureBoundsTest, AnAnimationPastTheMemoryBudgetIsRefusedWithTheBudgetNotAsUnreadable)
{
    // 800 × 600 × 4 bytes × 300 frames = 576,000,000 bytes, above the budget whether 512 MB is
    // counted as 512,000,000 or as 536,870,912 bytes. A single frame takes 1.92 MB, so it is the
    // number of frames that breaks the budget, not the screen.
    IndexedGif gif;
    gif.screen = QSize(800, 600);
    gif.globalPalette = {qRgb(0, 0, 0), qRgb(255, 0, 0)};
    gif.loopCount = 0;
    for (int i = 0; i < 300; ++i) {
        // One index byte for an area of one pixel, pointing at the red palette entry. The dot
        // moves down the diagonal and ends at (299, 299), inside the 800 × 600 screen, so each
        // frame is valid and differs from the one before.
        gif.frames.append({.indices = QByteArray(1, '\1'), .area = QRect(i, i, 1, 1), .delayCs = 4});
    }
    const QString input = dir.filePath("three-hundred.gif");
    ASSERT_TRUE(writeFile(input, writeIndexedGif(gif)));
    const QString budget = QStringLiteral("动画有 300 帧、画面 800×600，全部解码超过 512 MB 的内存上限");
    // Tools are found in kPictureTools by their exact name, so these four texts have to stay equal
    // to the ones in the table.
    for (const char* name : {"crop", "resize", "rotate to PNG", "compress"}) {
        const PictureTool& tool =
            *std::find_if(std::begin(kPictureTools), std::end(kPictureTools),
                          [name](const PictureTool& t) { return QLatin1String(t.name) == QLatin1String(name); });
        const Answer answer = tool.run(input, ordinary, out());
        EXPECT_FALSE(answer.success) << name;
        // The text gives the frame count and the screen, which shows that the file was understood
        // before it was refused.
        EXPECT_EQ(answer.error, budget) << name;
    }
    EXPECT_EQ(written(), QStringList());
}

}  // namespace
}  // namespace tolvane
