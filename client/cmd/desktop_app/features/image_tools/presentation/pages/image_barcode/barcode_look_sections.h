#pragma once

// The size and style sections both barcode pages show: width and height sliders, the two colour
// tiles and the caption switch. The page keeps the values and calls `show` whenever they change.
//
//   look_ = std::make_unique<BarcodeLookSections>("barcode", barcodeLookOf(state_), BarcodeLookEdits{...});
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
    QColor foreground;
    QColor background;
    bool showText = true;
};

// The look held by a page's settings (width, height, foregroundColor, backgroundColor, showText).
template <typename Settings>
BarcodeLook barcodeLookOf(const Settings& s)
{
    return {s.width, s.height, s.foregroundColor, s.backgroundColor, s.showText};
}

struct BarcodeLookEdits {
    std::function<void(int width)> onWidth;
    std::function<void(int height)> onHeight;
    std::function<void(QColor)> onForeground;
    std::function<void(QColor)> onBackground;
    std::function<void(bool)> onShowText;
};

class BarcodeLookSections {
public:
    // The parts' keys: <keyPrefix>_width, _height, _show_text.
    BarcodeLookSections(const QString& keyPrefix, const BarcodeLook& look, BarcodeLookEdits edits);

    SettingsSection* size() const { return sizeSection_; }
    SettingsSection* style() const { return styleSection_; }

    void show(const BarcodeLook& look);

private:
    BarcodeLookEdits edits_;
    SliderSettingTile* width_;
    SliderSettingTile* height_;
    ColorPickerTile* foreground_;
    ColorPickerTile* background_;
    SwitchSettingTile* showText_;
    SettingsSection* sizeSection_;
    SettingsSection* styleSection_;
};

}  // namespace tolvane
