/*
 * Collects the refusals and result words of the image tools and checks that they follow the chosen
 * language. The fixture prepares a text file posing as a PNG and a plain white picture; a path
 * that is never written serves as the missing file. `everyText` runs one call per message and
 * returns labelled lines, taking the text either from a result's error or, through `thrownBy`,
 * from an exception. The single test hands that collection to the language check as a function, so
 * it can be run again.
 */
#include "features/image_tools/local_tools/analysis/image_color_analysis_service.h"
#include "features/image_tools/local_tools/analysis/image_exif_service.h"
#include "features/image_tools/local_tools/analysis/image_info_service.h"
#include "features/image_tools/local_tools/optimization/image_compress_service.h"
#include "features/image_tools/local_tools/optimization/image_metadata_remove_service.h"
#include "features/image_tools/local_tools/transform/image_crop_service.h"
#include "features/image_tools/local_tools/transform/image_file_size_padding.h"
#include "features/image_tools/local_tools/transform/image_resize_parameters.h"
#include "features/image_tools/local_tools/transform/image_resize_service.h"
#include "features/image_tools/local_tools/transform/image_rotate_service.h"
#include "features/image_tools/services/code/image_qrcode_render_service.h"
#include "features/image_tools/services/code/image_qrcode_service.h"
#include "features/image_tools/services/effects/image_effect_service.h"
#include "features/image_tools/services/stitch/image_stitch_service.h"
#include "features/image_tools/services/watermark/image_watermark_service.h"

#include "core/utils/app_errors.h"

#include "local_samples.h"
#include "testing/coro/wait_for_task.h"
#include "testing/i18n_checks/texts_follow_the_language.h"

#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::busyImage;
using test::encodedAs;
using test::writeFile;
using tolvane::testing::waitForTask;

// The message of the AppError a call throws, empty when it throws none.
QString thrownBy(const std::function<void()>& call)
{
    // Exceptions other than AppError pass through and fail the test. A call that throws nothing
    // yields an empty text, which is how a refusal that no longer happens becomes visible in the
    // list.
    try {
        call();
    } catch (const AppError& error) {
        return error.message();
    }
    return {};
}

// The image tools' refusals and result words as the pages show them, each one driven by its own
// input: a missing file, a file that is no image, a parameter out of range.
class ImageToolTextsLanguage : public ::testing::Test {
protected:
    // The files are made in the constructor, where GoogleTest's ASSERT macros cannot be used
    // because they return from the function; hence EXPECT.
    ImageToolTextsLanguage()
    {
        // The name ends in .png but the content is plain text, so the file passes the check for
        // existence and fails at decoding.
        junk = dir.filePath(QStringLiteral("junk.png"));
        EXPECT_TRUE(writeFile(junk, QByteArrayLiteral("not an image at all")));
        // A valid picture with nothing on it: it decodes, so it serves as the good input where
        // another parameter is at fault, and as the picture without a QR code.
        blank = dir.filePath(QStringLiteral("blank.png"));
        QImage white(64, 64, QImage::Format_RGB32);
        white.fill(Qt::white);
        EXPECT_TRUE(writeFile(blank, encodedAs(white, "PNG", 90)));
    }
    // Each call runs the cases anew, so the texts are worded in the language in force at that
    // moment. The cases fail before an output is written, which lets the same inputs serve for
    // repeated runs.
    QStringList everyText() const
    {
        // Just a path; no file is ever created there.
        const QString missing = dir.filePath(QStringLiteral("missing.png"));
        // Zero alpha throughout leaves the colour analysis no visible pixel to count, which is a
        // refusal and not a result.
        QImage transparent(8, 8, QImage::Format_ARGB32);
        transparent.fill(Qt::transparent);
        // Orange and teal lie on opposite sides of the colour circle and give the warm and the
        // cool word. The grey has three equal channels and so no hue at all, which leads to the
        // neutral word.
        QImage orange(8, 8, QImage::Format_RGB32);
        orange.fill(QColor(255, 140, 0));
        QImage teal(8, 8, QImage::Format_RGB32);
        teal.fill(QColor(0, 128, 128));
        QImage grey(8, 8, QImage::Format_RGB32);
        grey.fill(QColor(128, 128, 128));
        const auto& resize = ImageResizeService::instance();
        const auto& rotate = ImageRotateService::instance();
        const auto& watermark = ImageWatermarkService::instance();
        const auto& stitch = ImageStitchService::instance();
        // The calls are stored as functions and run in the loop at the end. Those that read a
        // result take the text out of its optional with `*`, so each of them needs an input that
        // really fails. The label tells which call a text came from.
        const std::vector<std::pair<const char*, std::function<QString()>>> cases = {
            {"metadata: missing input",
             [&] { return *waitForTask(ImageMetadataRemoveService::instance().remove({.inputPath = missing})).error; }},
            {"metadata: no image",
             [&] { return *waitForTask(ImageMetadataRemoveService::instance().remove({.inputPath = junk})).error; }},
            {"compress: missing input",
             [&] { return *waitForTask(ImageCompressService::instance().compress({.inputPath = missing})).error; }},
            {"resize: minimum 0",
             [&] { return *waitForTask(resize.resize({.inputPath = missing, .minimumBytes = 0})).error; }},
            {"resize: maximum negative",
             [&] { return *waitForTask(resize.resize({.inputPath = missing, .maximumBytes = -1})).error; }},
            {"resize: minimum above maximum",
             [&] {
                 // The input is missing as well, but the wanted text is the one about the bounds:
                 // 10 is above 5, and the bounds are judged before the file is looked for.
                 return *waitForTask(resize.resize({.inputPath = missing, .minimumBytes = 10, .maximumBytes = 5}))
                             .error;
             }},
            {"resize: missing input", [&] { return *waitForTask(resize.resize({.inputPath = missing})).error; }},
            {"resize: unknown preset",
             [] { return thrownBy([] { ImageResizeParameters::fromPreset(QStringLiteral("nope")); }); }},
            {"resize: minimum not a number",
             [] { return thrownBy([] { ImageResizeFileSizeRange::fromKiB(QStringLiteral("x"), QString()); }); }},
            {"resize: maximum not a number",
             [] { return thrownBy([] { ImageResizeFileSizeRange::fromKiB(QString(), QStringLiteral("0")); }); }},
            {"resize: no bound",
             [] { return thrownBy([] { ImageResizeFileSizeRange::fromKiB(QString(), QString()); }); }},
            {"resize: bounds crossed",
             [] {
                 // Both texts are valid numbers by themselves; it is the pair, 5 KiB as minimum
                 // and 1 KiB as maximum, that is refused.
                 return thrownBy([] { ImageResizeFileSizeRange::fromKiB(QStringLiteral("5"), QStringLiteral("1")); });
             }},
            {"padding: other format",
             [] {
                 // The same eight bytes go into all five padding cases and only the ending
                 // changes, since the ending decides which format's rules apply. This one names a
                 // format that the padding does not handle.
                 return thrownBy([] { ImageFileSizePadding::pad(QByteArray(8, 'x'), QStringLiteral(".webp"), 100); });
             }},
            {"padding: not a JPEG",
             [] {
                 // A JPEG starts with the bytes FF D8, which a row of x does not, so the content
                 // is refused although the ending is known.
                 return thrownBy([] { ImageFileSizePadding::pad(QByteArray(8, 'x'), QStringLiteral(".jpg"), 100); });
             }},
            {"padding: not a PNG",
             [] {
                 // Eight bytes are as long as the PNG signature, so it is the content and not the
                 // length that rules this out.
                 return thrownBy([] { ImageFileSizePadding::pad(QByteArray(8, 'x'), QStringLiteral(".png"), 100); });
             }},
            {"padding: not a GIF",
             [] {
                 // A GIF opens with the letters GIF and its version.
                 return thrownBy([] { ImageFileSizePadding::pad(QByteArray(8, 'x'), QStringLiteral(".gif"), 100); });
             }},
            {"padding: not a BMP",
             [] {
                 // A BMP opens with the letters BM.
                 return thrownBy([] { ImageFileSizePadding::pad(QByteArray(8, 'x'), QStringLiteral(".bmp"), 100); });
             }},
            {"crop: missing input",
             [&] { return *waitForTask(ImageCropService::instance().crop(missing, std::nullopt, 90, {})).error; }},
            {"crop: no image",
             [&] { return *waitForTask(ImageCropService::instance().crop(junk, std::nullopt, 90, {})).error; }},
            {"rotate: missing input", [&] { return *waitForTask(rotate.transform({.inputPath = missing})).error; }},
            {"rotate: no image", [&] { return *waitForTask(rotate.transform({.inputPath = junk})).error; }},
            {"rotate: odd angle",
             [&] { return *waitForTask(rotate.transform({.inputPath = blank, .rotation = 45})).error; }},
            {"exif: missing input",
             [&] { return thrownBy([&] { waitForTask(ImageExifService::instance().read(missing)); }); }},
            {"info: missing input",
             [&] { return thrownBy([&] { waitForTask(ImageInfoService::instance().inspect(missing)); }); }},
            {"info: no image",
             [&] { return thrownBy([&] { waitForTask(ImageInfoService::instance().inspect(junk)); }); }},
            {"colours: missing input",
             [&] { return thrownBy([&] { waitForTask(ImageColorAnalysisService::instance().analyze(missing, 4)); }); }},
            {"colours: no image",
             [&] { return thrownBy([&] { waitForTask(ImageColorAnalysisService::instance().analyze(junk, 4)); }); }},
            {"colours: nothing visible",
             [&] { return thrownBy([&] { ImageColorAnalysisService::analyzeImage(transparent, 4); }); }},
            {"colours: warm", [&] { return ImageColorAnalysisService::analyzeImage(orange, 4).stats.colorTendency; }},
            {"colours: cool", [&] { return ImageColorAnalysisService::analyzeImage(teal, 4).stats.colorTendency; }},
            {"colours: neutral", [&] { return ImageColorAnalysisService::analyzeImage(grey, 4).stats.colorTendency; }},
            {"qr decode: missing input", [&] { return *ImageQRCodeService::decodeFileNow(missing).errorMessage; }},
            {"qr decode: no image", [&] { return *ImageQRCodeService::decodeFileNow(junk).errorMessage; }},
            {"qr decode: no code", [&] { return *ImageQRCodeService::decodeFileNow(blank).errorMessage; }},
            {"qr render: no content",
             [] { return thrownBy([] { ImageQrcodeRenderService::renderNow({.content = QString()}); }); }},
            {"qr render: no size",
             [] {
                 // The content is valid, so the size of 0 is what gets refused.
                 return thrownBy(
                     [] { ImageQrcodeRenderService::renderNow({.content = QStringLiteral("a"), .size = 0}); });
             }},
            {"qr render: missing logo",
             [&] {
                 // An absent logo is an error, not a code drawn without one.
                 return thrownBy([&] {
                     ImageQrcodeRenderService::renderNow({.content = QStringLiteral("a"), .logoPath = missing});
                 });
             }},
            {"qr render: logo no image",
             [&] {
                 // The logo file exists here, which leads past the missing-file text to the one
                 // about decoding.
                 return thrownBy(
                     [&] { ImageQrcodeRenderService::renderNow({.content = QStringLiteral("a"), .logoPath = junk}); });
             }},
            {"qr render: too long",
             [] {
                 return thrownBy([] {
                     // Lowercase letters need a QR code's byte mode, and the largest code at level
                     // H holds 1273 bytes. 8000 characters are beyond every level, the lowest
                     // included.
                     ImageQrcodeRenderService::renderNow(
                         {.content = QString(8000, u'x'), .errorCorrectionLevel = QStringLiteral("H")});
                 });
             }},
            {"effects: missing input",
             [&] { return *waitForTask(ImageEffectService::instance().applyEffects({.inputPath = missing})).error; }},
            {"text mark: missing input",
             [&] {
                 // The text is filled in, so an empty mark cannot be the reason for the refusal.
                 return *waitForTask(watermark.addTextWatermark({.inputPath = missing, .text = QStringLiteral("a")}))
                             .error;
             }},
            {"image mark: missing input",
             [&] {
                 // This case and the next swap the roles of one good and one missing file, because
                 // the main picture and the mark have messages of their own.
                 return *waitForTask(watermark.addImageWatermark({.inputPath = missing, .watermarkPath = blank})).error;
             }},
            {"image mark: missing mark",
             [&] {
                 return *waitForTask(watermark.addImageWatermark({.inputPath = blank, .watermarkPath = missing})).error;
             }},
            {"image mark: main no image",
             [&] {
                 // The same swap with a file that exists but cannot be decoded.
                 return *waitForTask(watermark.addImageWatermark({.inputPath = junk, .watermarkPath = blank})).error;
             }},
            {"image mark: mark no image",
             [&] {
                 return *waitForTask(watermark.addImageWatermark({.inputPath = blank, .watermarkPath = junk})).error;
             }},
            {"stitch: nothing",
             [&] {
                 // An output path but no pictures: an empty list is refused, not turned into an
                 // empty file.
                 return *waitForTask(stitch.stitchByPaths({.outputPath = dir.filePath(QStringLiteral("s.png"))})).error;
             }},
            {"stitch: format",
             [&] {
                 // The picture is good and the folder exists, so what is left to refuse is the
                 // format "bmp".
                 return *waitForTask(stitch.stitch({.images = {{blank, QStringLiteral("blank.png")}},
                                                    .outputDir = dir.path(),
                                                    .format = QStringLiteral("bmp")}))
                             .error;
             }},
            {"stitch: missing input",
             [&] {
                 // Goes through the asynchronous call by paths, where a single missing picture is
                 // enough to fail the whole run.
                 return *waitForTask(stitch.stitchByPaths(
                                         {.paths = {missing}, .outputPath = dir.filePath(QStringLiteral("s.png"))}))
                             .error;
             }},
            {"stitch: no image",
             [&] {
                 return *waitForTask(stitch.stitchByPaths(
                                         {.paths = {junk}, .outputPath = dir.filePath(QStringLiteral("s.png"))}))
                             .error;
             }},
        };
        // The labels are plain ASCII and stand in front of each text, so they add no Chinese
        // characters to the lines that are checked.
        QStringList texts;
        for (const auto& [name, text] : cases) {
            texts << QString::fromUtf8(name) + QStringLiteral(" -> ") + text();
        }
        // These words are read straight from the service, with no picture needed. The angles, in
        // degrees, are spread round the colour circle so that different words are reached, from 0
        // up to 320.
        for (const double hue : {0.0, 30.0, 60.0, 120.0, 180.0, 220.0, 280.0, 320.0}) {
            texts << QStringLiteral("hue %1 -> ").arg(hue) + ImageColorAnalysisService::hueWord(hue);
        }
        return texts;
    }

    // Removes its folder with everything in it when the fixture is destroyed.
    QTemporaryDir dir;
    QString junk;
    QString blank;
};

// The Chinese table holds the texts the services word without a table; in English no refusal
// or result word keeps a Chinese character, and none is left empty.
TEST_F(ImageToolTextsLanguage, RefusalsAndResultsReadInTheChosenLanguage)
{
    // A function is passed and not a finished list, because a list would keep the words of the
    // language that was set when it was built.
    test::expectTextsFollowTheLanguage([&] { return everyText(); });
}

}  // namespace
}  // namespace tolvane
