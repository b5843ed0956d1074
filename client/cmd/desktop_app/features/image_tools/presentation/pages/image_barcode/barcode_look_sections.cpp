/*
 * Makes the size and style settings for a barcode's look and reports each edit as a complete
 * BarcodeLook. A control's handler calls change(), which alters a copy of look_ and passes it to
 * onChanged_ without storing it. The stored look moves only in show(), so the owner decides what
 * is kept and hands it back through there.
 */
#include "features/image_tools/presentation/pages/image_barcode/barcode_look_sections.h"

#include "features/image_tools/presentation/pages/code_common/code_color_presets.h"
#include "features/image_tools/presentation/widgets/color_picker_tile.h"
#include "features/image_tools/presentation/widgets/settings_section.h"
#include "features/image_tools/presentation/widgets/slider_setting_tile.h"

#include "core/i18n/tr_literal.h"
#include "core/widgets/input/switch_setting_tile.h"

namespace tolvane {

BarcodeLookSections::BarcodeLookSections(const QString& keyPrefix, const BarcodeLook& look,
                                         std::function<void(const BarcodeLook&)> onChanged)
    : look_(look), onChanged_(std::move(onChanged))
{
    // The initialisers are named but still have to follow the declaration order of the tile's
    // options, as C++ requires. The slider reports a double, and int() drops its fraction, so
    // 250.9 is stored as 250.
    width_ = new SliderSettingTile({.label = t("image_tools.barcode.width", "宽度"),
                                    .value = double(look.width),
                                    .min = 100,
                                    .max = 600,
                                    .unit = QStringLiteral("px"),
                                    .onChanged = [this](double v) { change([&](BarcodeLook& l) { l.width = int(v); }); },
                                    .key = keyPrefix + QStringLiteral("_width")});
    height_ = new SliderSettingTile({.label = t("image_tools.barcode.height", "高度"),
                                     .value = double(look.height),
                                     .min = 50,
                                     .max = 200,
                                     .unit = QStringLiteral("px"),
                                     .onChanged = [this](double v) { change([&](BarcodeLook& l) { l.height = int(v); }); },
                                     .key = keyPrefix + QStringLiteral("_height")});
    sizeSection_ = new SettingsSection(
        {.title = t("image_tools.barcode.size_settings", "尺寸设置"), .glyph = QStringLiteral("straighten"), .children = {width_, height_}});

    foreground_ = new ColorPickerTile(t("image_tools.barcode.foreground_color", "前景色"), look.foregroundColor,
                                      [this](QColor c) { change([&](BarcodeLook& l) { l.foregroundColor = c; }); }, codeForegroundPresets());
    background_ = new ColorPickerTile(t("image_tools.barcode.background_color", "背景色"), look.backgroundColor,
                                      [this](QColor c) { change([&](BarcodeLook& l) { l.backgroundColor = c; }); }, codeBackgroundPresets());
    showText_ = new SwitchSettingTile(t("image_tools.barcode.show_text", "显示文字"),
                                      t("image_tools.barcode.show_text_hint", "在条形码下方显示内容"), look.showText,
                                      [this](bool on) { change([&](BarcodeLook& l) { l.showText = on; }); });
    // The sliders receive their key with their options; the switch is given its name here, built
    // from the same prefix.
    showText_->setObjectName(keyPrefix + QStringLiteral("_show_text"));
    styleSection_ = new SettingsSection({.title = t("image_tools.barcode.style_settings", "样式设置"),
                                         .glyph = QStringLiteral("palette"),
                                         .children = {foreground_, background_, showText_}});
}

// `part` runs before this returns, which the handlers rely on, as their inner lambdas capture the
// new value by reference. Each edit starts from look_, so the owner has to call show() with the
// look it accepted before the next one; otherwise that edit is reported without the previous
// change.
void BarcodeLookSections::change(const std::function<void(BarcodeLook&)>& part)
{
    BarcodeLook changed = look_;
    part(changed);
    onChanged_(changed);
}

void BarcodeLookSections::show(const BarcodeLook& look)
{
    // Stored before the controls are set, so an edit reported by one of them during these updates
    // would start from the new look and not from the old.
    look_ = look;
    width_->setValue(look.width);
    height_->setValue(look.height);
    foreground_->setColor(look.foregroundColor);
    background_->setColor(look.backgroundColor);
    showText_->setValue(look.showText);
}

}  // namespace tolvane
