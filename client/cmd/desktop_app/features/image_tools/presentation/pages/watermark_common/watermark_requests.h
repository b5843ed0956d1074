#pragma once

// The service arguments both watermark pages build from their settings (colour and opacity packed
// into ARGB, the font size truncated).

#include "features/image_tools/presentation/pages/watermark_common/watermark_settings.h"
#include "features/image_tools/services/watermark/image_watermark_service.h"

#include <QCoro/QCoroTask>

namespace tolvane {

// The service's run of the settings' mark on one input: the text, or else the image, at the
// settings' position, written where the settings put it (`chosenFolder`, when the run asked for
// one, stands for their custom folder).
QCoro::Task<ImageWatermarkResult> addWatermarkFor(WatermarkSettings settings, const QString& inputPath, const QString& chosenFolder);

}  // namespace tolvane
