/*
 * Turns the page's settings into a job for the effects service and runs it. saveImage() first has
 * outputPathFor() name the target, then passes optionsFor()'s result to the service and awaits it.
 * The preview builds its options with optionsFor() too, so a change there alters both what is
 * shown and what is saved.
 */
#include "features/image_tools/presentation/pages/image_effects/effects_save.h"

#include "core/file/output/output_name.h"
#include "core/services/public_error_message.h"
#include "core/utils/posix_path.h"

#include <cmath>

namespace tolvane {

// Without a name the stem is "image" and the extension .jpg. An empty suffix adds nothing; no
// default is filled in here.
QString EffectsSave::outputPathFor(const std::optional<QString>& fileName, const QString& outputDir,
                                   const QString& suffix)
{
    const OutputName name = OutputName::of(fileName.value_or(QStringLiteral("image")));
    const QString extension = name.extension.isEmpty() ? QStringLiteral(".jpg") : name.extension;
    return joinPosix(outputDir, {LiteOutputFileTarget::normalizeFileName(extension, QStringLiteral("image"),
                                                                         name.stem + suffix + extension)});
}

ImageEffectOptions EffectsSave::optionsFor(const EffectsSettings& s, const QString& inputPath, const QString& outputPath,
                                           const QString& suffix)
{
    // Cuts towards zero: 12.9 becomes 12 and -12.9 becomes -12. Gamma bypasses it, as its fraction
    // matters.
    const auto whole = [](double v) { return int(std::trunc(v)); };
    ImageEffectOptions o;
    o.inputPath = inputPath;
    o.outputPath = outputPath;
    o.suffix = suffix;
    o.brightness = whole(s.brightness);
    o.contrast = whole(s.contrast);
    o.saturation = whole(s.saturation);
    o.hue = whole(s.hue);
    o.gamma = s.gamma;
    o.filter = EffectsActions::parseFilter(s.filter);
    o.filterIntensity = whole(s.filterIntensity);
    o.blurAmount = whole(s.blurAmount);
    o.blurType = EffectsActions::parseBlur(s.blurType);
    o.sharpen = whole(s.sharpen);
    o.borderEnabled = s.borderEnabled;
    o.borderWidth = s.borderWidth;
    o.borderColor = s.borderColor.rgba();
    o.borderRadius = s.borderRadius;
    return o;
}

// The arguments are taken by value because the coroutine may outlive the caller's own variables
// while it is suspended.
QCoro::Task<ImageEffectResult> EffectsSave::saveImage(EffectsSettings settings, QString inputPath,
                                                      std::optional<QString> fileName, QString suffix)
{
    QString outputPath;
    try {
        outputPath = outputPathFor(fileName, settings.outputDir, suffix);
    } catch (...) {
        // A name refused by outputPathFor() ends as a failed result, before the service is called.
        co_return ImageEffectResult{false, std::nullopt, publicErrorMessage(std::current_exception())};
    }
    QCoro::Task<ImageEffectResult> applying =
        ImageEffectService::instance().applyEffects(optionsFor(settings, inputPath, outputPath, suffix));
    co_return co_await std::move(applying);
}

}  // namespace tolvane
