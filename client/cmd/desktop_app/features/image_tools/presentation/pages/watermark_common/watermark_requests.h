#pragma once

// The service arguments both watermark pages build from their settings (colour and opacity packed
// into ARGB, the font size truncated).

#include "features/image_tools/presentation/pages/watermark_common/watermark_settings.h"
#include "features/image_tools/services/watermark/image_watermark_service.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace tolvane {

TextWatermarkOptions textWatermarkOptions(const WatermarkSettings& settings, const QString& inputPath,
                                          WatermarkPosition position, const std::optional<QString>& outputPath);
ImageWatermarkOptions imageWatermarkOptions(const WatermarkSettings& settings, const QString& inputPath,
                                            WatermarkPosition position, const std::optional<QString>& outputPath);
// The service's run of the text or the image mark on one input, with those arguments.
QCoro::Task<ImageWatermarkResult> addTextWatermarkFor(const WatermarkSettings& settings, const QString& inputPath,
                                                      WatermarkPosition position, const std::optional<QString>& outputPath);
QCoro::Task<ImageWatermarkResult> addImageWatermarkFor(const WatermarkSettings& settings, const QString& inputPath,
                                                       WatermarkPosition position, const std::optional<QString>& outputPath);
// The output in a custom folder: the folder joined with the input's stem, the suffix and the
// input's own extension; none when the output goes next to the input.
std::optional<QString> customOutputPath(const WatermarkSettings& settings, const QString& inputPath);

}  // namespace tolvane
