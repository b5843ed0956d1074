#pragma once

// The stitch page's settings panel: direction (with the grid's columns), spacing, background
// (none or a colour), the common width and height with the size statistics of the selected
// images, and the output (format, JPG quality, folder, suffix). Built once; `sync` shows the
// page's current values.

#include "features/image_tools/presentation/pages/image_stitch/stitch_state.h"
#include "core/widgets/tool_page/tool_settings_panel.h"

#include <functional>

class QLabel;

namespace tolvane {

class ChoiceTile;
class ColorPickerTile;
class ControlledSettingTextField;
class OutputLocationRow;
class SelectSettingTile;
class SliderSettingTile;

struct StitchPanelCallbacks {
    std::function<void(const std::function<void(StitchSettings&)>&)> edit;
    std::function<void()> onSelectOutputDir;
    std::function<void(const QString&)> onSuffixChanged;
};

class StitchSettingsPanel : public ToolSettingsPanel {
    Q_OBJECT
public:
    StitchSettingsPanel(const StitchSettings& settings, const QString& suffix, StitchPanelCallbacks callbacks,
                        QWidget* parent = nullptr);

    void sync(const StitchSettings& settings, const QString& suffix, const QList<StitchImageItem>& selected);

    ChoiceTile* transparentTile() const { return transparent_; }
    SliderSettingTile* columnsSlider() const { return columns_; }
    SliderSettingTile* qualitySlider() const { return quality_; }
    QLabel* widthRangeLabel() const { return widthRange_; }
    QLabel* targetLabel() const { return target_; }

    // "目标尺寸: 300×原始" for the modes, or nothing when neither axis has a target.
    static std::optional<QString> targetText(const StitchSizeStats& stats, const QString& widthMode,
                                             const QString& heightMode);

private:
    QList<ChoiceTile*> directions_;
    QList<ChoiceTile*> formats_;
    ChoiceTile* transparent_ = nullptr;
    SliderSettingTile* columns_ = nullptr;
    SliderSettingTile* spacing_ = nullptr;
    ColorPickerTile* color_ = nullptr;
    SelectSettingTile* widthMode_ = nullptr;
    SelectSettingTile* heightMode_ = nullptr;
    QWidget* stats_ = nullptr;
    QLabel* widthRange_ = nullptr;
    QLabel* heightRange_ = nullptr;
    QWidget* targetDivider_ = nullptr;
    QLabel* target_ = nullptr;
    SliderSettingTile* quality_ = nullptr;
    OutputLocationRow* folder_ = nullptr;
    ControlledSettingTextField* suffix_ = nullptr;
};

}  // namespace tolvane
