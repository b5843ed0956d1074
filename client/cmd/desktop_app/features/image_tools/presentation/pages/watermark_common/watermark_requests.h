#pragma once

// The service arguments both watermark pages build from their settings (colour and opacity packed
// into ARGB, the font size truncated).

#include "features/image_tools/presentation/pages/watermark_common/watermark_settings.h"
#include "features/image_tools/services/watermark/image_watermark_service.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace tolvane {

// The service's run of the settings' mark on one input: the text, or else the image, at the
// settings' position, written where the settings put it (`chosenFolder`, when the run asked for
// one, stands for their custom folder).
QCoro::Task<ImageWatermarkResult> addWatermarkFor(WatermarkSettings settings, const QString& inputPath, const QString& chosenFolder);
// The output in a custom folder: the folder joined with the input's stem, the suffix and the
// input's own extension; none when the output goes next to the input.
std::optional<QString> customOutputPath(const WatermarkSettings& settings, const QString& inputPath);

}  // namespace tolvane
