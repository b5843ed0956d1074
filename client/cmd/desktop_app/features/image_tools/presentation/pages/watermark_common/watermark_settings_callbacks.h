#pragma once

// The watermark panels' callbacks of one page: every settings change goes through `change`
// (with whether it rebuilds the panel), the two pickers through their own calls, and nothing
// runs once the page is gone.

#include "features/image_tools/presentation/pages/watermark_common/watermark_settings.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <functional>
#include <memory>

class QWidget;

namespace tolvane {

class FilePicker;
class WatermarkSettingsPanel;

using WatermarkSettingsChange = std::function<void(const std::function<void(WatermarkSettings&)>& edit, bool panel)>;

WatermarkSettingsCallbacks watermarkSettingsCallbacks(QObject* page, WatermarkSettingsChange change,
    std::function<void()> pickWatermarkImage, std::function<void()> selectOutputDir);

// The output folder a page's folder dialog chose, set through `change`.
std::function<void(const QString& folder)> watermarkOutputDirSetter(WatermarkSettingsChange change);
// A page's watermark image dialog: the first image chosen is set through `change` while `page` is there.
QCoro::Task<void> pickWatermarkImageInto(std::shared_ptr<FilePicker> picker, QWidget* page, WatermarkSettingsChange change);

// A page's settings change: `change` is applied; a new watermark type with `panel` rebuilds the
// panel (its fields differ by type), anything else only syncs the one shown, if any.
void applyWatermarkSettingsChange(WatermarkSettings& settings, const std::function<void(WatermarkSettings&)>& change, bool panel,
                                  WatermarkSettingsPanel* shown, const std::function<void()>& rebuildPanel);

}  // namespace tolvane
