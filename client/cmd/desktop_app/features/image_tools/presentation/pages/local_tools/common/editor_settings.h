#pragma once

// Settings the one-image editors (crop, rotate, resize) build alike: the heading of a group of
// chips, the 10–100 % quality slider, the output choice wired to the source's folder dialog, and
// the bottom bar whose secondary button gives the image up.
//
//   panel << editorQualitySlider(t("…output_quality", "输出质量"), s.quality, [this](int q) { state_.quality = q; }, "crop_quality");
//   panel << editorOutputSetting(source_, s.outputLocation, s.outputDirectory, onLocation, onFolder, emptyText, "crop");
//   frame_.frame->setBottomBar(new ToolRunBar(withCancelButton(ToolRunBar::forRun(...), [this] { clearImage(); })));

#include "core/widgets/tool_page/tool_run_bar.h"

#include <QString>

#include <functional>

class QLabel;

namespace tolvane {

class OneImageSource;
class OutputLocationSetting;
class SliderSettingTile;

// A small bold title above a row of chips.
QLabel* editorChipsHeading(const QString& text);

// 10 to 100 % in ten steps; `onQuality` gets the value rounded to a whole percent.
SliderSettingTile* editorQualitySlider(const QString& label, int quality, std::function<void(int quality)> onQuality,
                                       const QString& key);

// The "same"/"custom" choice; its folder button asks `source` for a folder, which goes to `onFolderChosen`.
OutputLocationSetting* editorOutputSetting(OneImageSource& source, const QString& location, const QString& folder,
                                           std::function<void(const QString& location)> onLocation,
                                           std::function<void(const QString& folder)> onFolderChosen, const QString& emptyText,
                                           const QString& keyPrefix);

// `bar` with the "取消" secondary button, which runs `onCancel`.
ToolRunBar::Docked withCancelButton(ToolRunBar::Docked bar, std::function<void()> onCancel);

}  // namespace tolvane
