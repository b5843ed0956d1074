#pragma once

// The watermark pages' settings panel: type tabs in the heading, then the text and style sections
// (text type) or the picture section (image type), the position section and the output section.
// The batch page's panel and the single-image page's (`SingleWatermarkSettingsPanel`) differ in
// their keys, the opacity and size sliders and the picture tile. The page hands in every change
// through `sync`; a change of type needs a new panel (its sections differ).

#include "features/image_tools/presentation/pages/watermark_common/watermark_settings.h"
#include "core/widgets/tool_page/tool_settings_panel.h"

#include <functional>

namespace tolvane {

class ColorPickerTile;
class ControlledSettingTextField;
class SelectSettingTile;
class SliderSettingTile;
class SwitchSettingTile;
class WatermarkPositionSelector;
class WatermarkTypeTabs;

class WatermarkSettingsPanel : public ToolSettingsPanel {
    Q_OBJECT
public:
    enum class Variant { batch, single };

    WatermarkSettingsPanel(const WatermarkSettings& settings, const WatermarkSettingsCallbacks& callbacks,
                           QWidget* parent = nullptr)
        : WatermarkSettingsPanel(Variant::batch, settings, callbacks, parent) {}

    void sync(const WatermarkSettings& settings);

    Variant variant() const { return variant_; }
    WatermarkTypeTabs* typeTabs() const { return tabs_; }
    ControlledSettingTextField* textField() const { return text_; }
    ControlledSettingTextField* marginXField() const { return marginX_; }
    ControlledSettingTextField* suffixField() const { return suffix_; }
    SliderSettingTile* opacitySlider() const { return opacity_; }
    SliderSettingTile* scaleSlider() const { return scale_; }
    SliderSettingTile* fontSizeSlider() const { return fontSize_; }
    WatermarkPositionSelector* positionSelector() const { return position_; }
    QWidget* folderBox() const { return folderBox_; }
    QString folderText() const;

protected:
    WatermarkSettingsPanel(Variant variant, const WatermarkSettings& settings, const WatermarkSettingsCallbacks& callbacks,
                           QWidget* parent);

private:
    // The panel's heading holds the tabs, so they are made before it.
    static WatermarkTypeTabs* makeTypeTabs(bool batch, const WatermarkSettings& settings, const WatermarkSettingsCallbacks& callbacks);
    WatermarkSettingsPanel(Variant variant, const WatermarkSettings& settings, const WatermarkSettingsCallbacks& callbacks,
                           WatermarkTypeTabs* tabs, QWidget* parent);

    Variant variant_;
    WatermarkTypeTabs* tabs_ = nullptr;
    ControlledSettingTextField* text_ = nullptr;
    SliderSettingTile* fontSize_ = nullptr;
    ColorPickerTile* color_ = nullptr;
    SliderSettingTile* opacity_ = nullptr;
    SwitchSettingTile* shadow_ = nullptr;
    QWidget* picker_ = nullptr;
    SliderSettingTile* scale_ = nullptr;
    WatermarkPositionSelector* position_ = nullptr;
    ControlledSettingTextField* marginX_ = nullptr;
    ControlledSettingTextField* marginY_ = nullptr;
    SelectSettingTile* outputMode_ = nullptr;
    QWidget* folderBox_ = nullptr;
    ControlledSettingTextField* suffix_ = nullptr;
};

// The single-image page's panel.
class SingleWatermarkSettingsPanel : public WatermarkSettingsPanel {
    Q_OBJECT
public:
    SingleWatermarkSettingsPanel(const WatermarkSettings& settings, const WatermarkSettingsCallbacks& callbacks,
                                 QWidget* parent = nullptr)
        : WatermarkSettingsPanel(Variant::single, settings, callbacks, parent) {}
};

// The panels of the two watermark types, each made by `make` the first time its type is chosen
// (their sections differ): the one of the type chosen shows, set to `settings`, and a type chosen
// from the keyboard keeps the focus on its tab.
struct WatermarkTypePanels {
    WatermarkSettingsPanel* text = nullptr;
    WatermarkSettingsPanel* image = nullptr;
    WatermarkSettingsPanel* shown = nullptr;

    void show(const WatermarkSettings& settings, const std::function<WatermarkSettingsPanel*()>& make);
};

}  // namespace tolvane
