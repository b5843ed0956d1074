#pragma once

// Renders the effects tool's settings onto a picture file and writes the result as a new file
// (never replacing one). The pipeline runs in a fixed order: colours, hue, gamma, filter, blur,
// sharpening, border; each step only when its setting is not neutral. Never fails: problems come
// back as an unsuccessful result with the message for the user.
//
//   ImageEffectResult r = co_await ImageEffectService::instance().applyEffects({
//       .inputPath = "/p/a.jpg", .outputPath = "/out/a_effect.jpg", .brightness = 10});
//
// Decoding, processing, encoding and writing run on a worker thread.

#include "features/image_tools/services/effects/effect_processors.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <optional>

namespace tolvane {

struct ImageEffectResult {
    bool success = false;
    std::optional<QString> outputPath;
    std::optional<QString> error;
};

struct ImageEffectOptions {
    QString inputPath;
    QString outputPath;
    QString suffix;
    int brightness = 0;
    int contrast = 0;
    int saturation = 0;
    int hue = 0;
    double gamma = 1.0;
    FilterType filter = FilterType::none;
    int filterIntensity = 100;
    int blurAmount = 0;
    BlurType blurType = BlurType::gaussian;
    int sharpen = 0;
    bool borderEnabled = false;
    int borderWidth = 10;
    uint32_t borderColor = 0xFFFFFFFF;
    int borderRadius = 0;
};

class ImageEffectService {
public:
    static constexpr int kOutputQuality = 90;

    static ImageEffectService& instance();

    QCoro::Task<ImageEffectResult> applyEffects(ImageEffectOptions options) const;

    // The pipeline on a decoded picture (the worker's part without the file work). `pixelScale` is
    // how many pixels of the written picture one pixel of `picture` stands for: a live preview of
    // a larger picture runs this same pipeline with the blur radius shrunk by it.
    static RasterImage render(const RasterImage& picture, const ImageEffectOptions& options, double pixelScale = 1.0);
};

class EffectsActions {
public:
    EffectsActions() = delete;
    // The page's filter key; anything unknown (and "none") is none.
    static FilterType parseFilter(const QString& key);
    static BlurType parseBlur(const QString& key);
};

}  // namespace tolvane
