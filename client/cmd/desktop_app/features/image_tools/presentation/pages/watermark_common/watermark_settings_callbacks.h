#pragma once

// The watermark panels' callbacks of one page: every settings change goes through `change`
// (with whether it rebuilds the panel), the two pickers through their own calls, and nothing
// runs once the page is gone.

#include "features/image_tools/presentation/pages/watermark_common/watermark_settings.h"

#include <QObject>

#include <functional>

namespace tolvane {

class WatermarkSettingsPanel;

using WatermarkSettingsChange = std::function<void(const std::function<void(WatermarkSettings&)>& edit, bool panel)>;

WatermarkSettingsCallbacks watermarkSettingsCallbacks(QObject* page, WatermarkSettingsChange change,
    std::function<void()> pickWatermarkImage, std::function<void()> selectOutputDir);

// A page's settings change: `change` is applied; a new watermark type with `panel` rebuilds the
// panel (its fields differ by type), anything else only syncs the one shown, if any.
void applyWatermarkSettingsChange(WatermarkSettings& settings, const std::function<void(WatermarkSettings&)>& change, bool panel,
                                  WatermarkSettingsPanel* shown, const std::function<void()>& rebuildPanel);

}  // namespace tolvane
