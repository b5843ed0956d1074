/*
 * Turns the panel's settings and one input path into a call of the watermark service. The chosen
 * folder is put into the settings first, then the output path is worked out from them, and last
 * the options for a text or an image mark are filled. Both kinds share the position, margins,
 * suffix and output path.
 */
#include "features/image_tools/presentation/pages/watermark_common/watermark_requests.h"

#include "features/image_tools/presentation/pages/watermark_common/watermark_values.h"
#include "features/image_tools/services/watermark/watermark_layout.h"

#include "core/file/output/output_name.h"

#include <QDir>

namespace tolvane {

namespace {

// Opacity has no option of its own here: it travels inside the packed colour, whereas an image
// mark gets it as a separate value.
TextWatermarkOptions textWatermarkOptions(const WatermarkSettings& settings, const QString& inputPath,
                                          WatermarkPosition position, const std::optional<QString>& outputPath)
{
    TextWatermarkOptions options;
    options.inputPath = inputPath;
    options.text = settings.text;
    options.fontSize = watermarkFontSize(settings.fontSize);
    options.color = packWatermarkColor(settings.color, settings.opacity);
    options.position = position;
    options.marginX = settings.marginX;
    options.marginY = settings.marginY;
    options.shadow = settings.shadow;
    options.suffix = settings.suffix;
    options.outputPath = outputPath;
    return options;
}

ImageWatermarkOptions imageWatermarkOptions(const WatermarkSettings& settings, const QString& inputPath,
                                            WatermarkPosition position, const std::optional<QString>& outputPath)
{
    ImageWatermarkOptions options;
    options.inputPath = inputPath;
    // With no picture chosen the service gets an empty path; nothing is refused here.
    options.watermarkPath = settings.watermarkImagePath.value_or(QString());
    options.scale = settings.scale;
    options.opacity = settings.opacity;
    options.position = position;
    options.marginX = settings.marginX;
    options.marginY = settings.marginY;
    options.suffix = settings.suffix;
    options.outputPath = outputPath;
    return options;
}

// The output in a custom folder: the folder joined with the input's stem, the suffix and the
// input's own extension; none when the output goes next to the input.
std::optional<QString> customOutputPath(const WatermarkSettings& settings, const QString& inputPath)
{
    // Custom mode without a folder counts as no custom path too, so a start that needs one has to
    // ask for it beforehand.
    if (settings.outputMode != QLatin1String("custom") || settings.outputDir.isEmpty()) {
        return std::nullopt;
    }
    // With the folder "D:/out" and the suffix "_watermarked", "photo.png" becomes
    // "D:/out/photo_watermarked.png".
    return QDir(settings.outputDir).filePath(LiteOutputFileTarget::fileNameFromInput(std::nullopt, inputPath, settings.suffix));
}

}  // namespace

QCoro::Task<ImageWatermarkResult> addWatermarkFor(WatermarkSettings settings, const QString& inputPath, const QString& chosenFolder)
{
    // Must come before customOutputPath, which reads outputDir. `settings` is a copy, so the
    // page's own folder stays as it was. The output mode is not touched, so the folder counts only
    // in "custom" mode.
    if (!chosenFolder.isEmpty()) {
        settings.outputDir = chosenFolder;
    }
    const WatermarkPosition position = WatermarkLayout::parseKey(settings.positionKey);
    const std::optional<QString> outputPath = customOutputPath(settings, inputPath);
    // The service takes its options by value, so nothing here needs to outlive the call.
    if (settings.type == QLatin1String("text")) {
        return ImageWatermarkService::instance().addTextWatermark(textWatermarkOptions(settings, inputPath, position, outputPath));
    }
    // Every type other than "text" is handled as an image mark.
    return ImageWatermarkService::instance().addImageWatermark(imageWatermarkOptions(settings, inputPath, position, outputPath));
}

}  // namespace tolvane
