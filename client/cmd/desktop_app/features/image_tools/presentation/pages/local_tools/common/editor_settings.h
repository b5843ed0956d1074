#pragma once

// Settings the one-image editors (crop, rotate, resize) build alike: the heading of a group of
// chips, the 10–100 % quality slider, the output choice wired to the source's folder dialog, and
// the bottom bar whose secondary button gives the image up. The output choice itself is every
// local tool's, the batch ones' too.
//
//   panel << editorQualitySlider(t("…output_quality", "输出质量"), s.quality, [this](int q) { state_.quality = q; }, "crop_quality");
//   panel << editorOutputSetting(source_, s.outputLocation, s.outputDirectory, onLocation, onFolder, emptyText, "crop");
//   frame_.frame->setBottomBar(new ToolRunBar(withCancelButton(ToolRunBar::Docked{.key = ..., .run = run_}, [this] { clearImage(); })));

#include "core/widgets/tool_page/tool_run_bar.h"

#include <QString>

#include <functional>

class QLabel;
class QWidget;

namespace tolvane {

class OneImageSource;
class SliderSettingTile;

// A small bold title above a row of chips.
QLabel* editorChipsHeading(const QString& text);

// 10 to 100 % in ten steps; `onQuality` gets the value rounded to a whole percent.
SliderSettingTile* editorQualitySlider(const QString& label, int quality, std::function<void(int quality)> onQuality,
                                       const QString& key);

// The output choice of a local tool: "same" (beside the input) or "custom" chips, and under them,
// for "custom" only, the folder row that asks for the folder.
QWidget* outputLocationSetting(const QString& location, const QString& folder, std::function<void(const QString& location)> onLocation,
                               std::function<void()> onPickFolder, const QString& emptyText = {},
                               const QString& keyPrefix = QStringLiteral("local_tool"));

// The "same"/"custom" choice; its folder button asks `source` for a folder, which goes to `onFolderChosen`.
QWidget* editorOutputSetting(OneImageSource& source, const QString& location, const QString& folder,
                             std::function<void(const QString& location)> onLocation,
                             std::function<void(const QString& folder)> onFolderChosen, const QString& emptyText,
                             const QString& keyPrefix);

// `bar` with the "取消" secondary button, which runs `onCancel`.
ToolRunBar::Docked withCancelButton(ToolRunBar::Docked bar, std::function<void()> onCancel);

}  // namespace tolvane
