#pragma once

// Saving on the effects page: the output path from the picture's name, the suffix and the folder
// (Holiday.PNG → Holiday_effect.PNG, scan → scan_effect.jpg), and the service call with the
// page's slider values truncated to whole numbers.

#include "features/image_tools/presentation/pages/image_effects/effects_settings.h"
#include "features/image_tools/services/effects/image_effect_service.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace tolvane {

class EffectsSave {
public:
    EffectsSave() = delete;

    // Throws ArgumentError for a name that would leave the folder.
    static QString outputPathFor(const std::optional<QString>& fileName, const QString& outputDir, const QString& suffix);
    static ImageEffectOptions optionsFor(const EffectsSettings& settings, const QString& inputPath,
                                         const QString& outputPath, const QString& suffix);
    static QCoro::Task<ImageEffectResult> saveImage(EffectsSettings settings, QString inputPath,
                                                    std::optional<QString> fileName, QString suffix);
};

}  // namespace tolvane
