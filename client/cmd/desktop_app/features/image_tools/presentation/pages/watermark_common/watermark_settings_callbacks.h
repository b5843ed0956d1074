#pragma once

// The watermark panels' callbacks of one page: every settings change goes through `change`
// (with whether it rebuilds the panel), the two pickers through their own calls, and nothing
// runs once the page is gone.

#include "features/image_tools/presentation/pages/watermark_common/watermark_settings.h"

#include <QObject>

#include <functional>

namespace tolvane {

using WatermarkSettingsChange = std::function<void(const std::function<void(WatermarkSettings&)>& edit, bool panel)>;

WatermarkSettingsCallbacks watermarkSettingsCallbacks(QObject* page, WatermarkSettingsChange change,
    std::function<void()> pickWatermarkImage, std::function<void()> selectOutputDir);

}  // namespace tolvane
