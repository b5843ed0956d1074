#pragma once

// The size and style sections both barcode pages show: width and height sliders, the two colour
// tiles and the caption switch. The page keeps the look and calls `show` whenever it changes.
//
//   look_ = std::make_unique<BarcodeLookSections>("barcode", state_.look, [this](const BarcodeLook& l) { ... });
//   new ToolSettingsPanel(title, {typeSection, look_->size(), look_->style(), outputSection});

#include <QColor>
#include <QString>

#include <functional>

namespace tolvane {

class ColorPickerTile;
class SettingsSection;
class SliderSettingTile;
class SwitchSettingTile;

struct BarcodeLook {
    int width = 300;
    int height = 100;
    QColor foregroundColor = QColor(QRgb(0xFF000000));
    QColor backgroundColor = QColor(QRgb(0xFFFFFFFF));
    bool showText = true;
};

class BarcodeLookSections {
public:
    // The parts' keys: <keyPrefix>_width, _height, _show_text. A part's change gives the look
    // last shown with that one value changed.
    BarcodeLookSections(const QString& keyPrefix, const BarcodeLook& look, std::function<void(const BarcodeLook&)> onChanged);

    SettingsSection* size() const { return sizeSection_; }
    SettingsSection* style() const { return styleSection_; }

    void show(const BarcodeLook& look);

private:
    void change(const std::function<void(BarcodeLook&)>& part);

    BarcodeLook look_;
    std::function<void(const BarcodeLook&)> onChanged_;
    SliderSettingTile* width_;
    SliderSettingTile* height_;
    ColorPickerTile* foreground_;
    ColorPickerTile* background_;
    SwitchSettingTile* showText_;
    SettingsSection* sizeSection_;
    SettingsSection* styleSection_;
};

}  // namespace tolvane
