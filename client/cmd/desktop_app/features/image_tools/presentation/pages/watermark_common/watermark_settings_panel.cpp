/*
 * Builds the watermark settings form for the batch and the single-image page and keeps its fields
 * in step with the settings. User changes leave through the callbacks, and new settings come back
 * through sync. The fields made depend on the type at construction, so one panel serves one type
 * only. WatermarkTypePanels holds a panel for each type and switches between them, syncing the one
 * it shows.
 */
#include "features/image_tools/presentation/pages/watermark_common/watermark_settings_panel.h"

#include "features/image_tools/presentation/pages/composition_common/panel_sections.h"
#include "features/image_tools/presentation/pages/watermark_common/watermark_image_picker_tile.h"
#include "features/image_tools/presentation/pages/watermark_common/watermark_position_selector.h"
#include "features/image_tools/presentation/pages/watermark_common/watermark_type_tabs.h"
#include "features/image_tools/presentation/pages/watermark_common/watermark_values.h"
#include "features/image_tools/presentation/widgets/color_palette.h"
#include "features/image_tools/presentation/widgets/color_picker_tile.h"
#include "features/image_tools/presentation/widgets/controlled_setting_text_field.h"
#include "features/image_tools/presentation/widgets/kit_style.h"
#include "features/image_tools/presentation/widgets/output_folder_row.h"
#include "features/image_tools/presentation/widgets/select_setting_tile.h"
#include "features/image_tools/presentation/widgets/settings_section.h"
#include "features/image_tools/presentation/widgets/slider_setting_tile.h"
#include "core/widgets/input/switch_setting_tile.h"

#include "core/i18n/tr_literal.h"
#include "core/widgets/layout/box_layout.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>

namespace tolvane {

namespace {

// The margin fields take their key from the caller.
QWidget* marginPair(QWidget* first, QWidget* second)
{
    // Side by side from 600 wide, stacked below.
    class Pair : public QWidget {
    public:
        // Equal stretch gives both fields the same share of the width.
        Pair(QWidget* a, QWidget* b)
        {
            layout_ = boxLayout(QBoxLayout::LeftToRight, this, {0, 0, 0, 0}, 16);
            layout_->addWidget(a, 1);
            layout_->addWidget(b, 1);
        }

    protected:
        // The pair's own width counts, not the window's, so the fields also stack in a narrow
        // panel of a wide window. Spacing is set along with the direction: 16 between columns, 8
        // between rows.
        void resizeEvent(QResizeEvent* event) override
        {
            QWidget::resizeEvent(event);
            const bool compact = width() < kit::kCompactWidth;
            layout_->setDirection(compact ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
            layout_->setSpacing(compact ? 8 : 16);
        }

    private:
        QBoxLayout* layout_;
    };
    return new Pair(first, second);
}

}  // namespace

// The base class takes the tabs in its constructor and this class keeps them as well, so they are
// made first and handed on to the other constructor.
WatermarkSettingsPanel::WatermarkSettingsPanel(Variant variant, const WatermarkSettings& settings,
                                               const WatermarkSettingsCallbacks& callbacks, QWidget* parent)
    : WatermarkSettingsPanel(variant, settings, callbacks, makeTypeTabs(variant == Variant::batch, settings, callbacks), parent)
{
}

// Runs before the panel's base and members are constructed, so it must work from its arguments
// alone.
WatermarkTypeTabs* WatermarkSettingsPanel::makeTypeTabs(bool batch, const WatermarkSettings& s, const WatermarkSettingsCallbacks& c)
{
    return new WatermarkTypeTabs(batch ? t("image_tools.batch_watermark.text", "文字") : t("image_tools.watermark.text", "文字"),
                                 batch ? t("image_tools.batch_watermark.image", "图片") : t("image_tools.watermark.image", "图片"),
                                 s.type == QLatin1String("image") ? 1 : 0, c.onTypeChanged);
}

// Only the fields of the given type are made: text, font size, colour and shadow for text, picture
// and scale for an image. sync skips the ones that were not made, while the position, margin and
// output fields exist in every panel.
WatermarkSettingsPanel::WatermarkSettingsPanel(Variant variant, const WatermarkSettings& s, const WatermarkSettingsCallbacks& c,
                                               WatermarkTypeTabs* tabs, QWidget* parent)
    : ToolSettingsPanel(variant == Variant::batch ? t("image_tools.batch_watermark.settings_title", "水印设置")
                                                  : t("image_tools.watermark.settings_title", "水印设置"),
                        {}, tabs, parent),
      variant_(variant),
      tabs_(tabs)
{
    const bool batch = variant == Variant::batch;
    setObjectName(batch ? QStringLiteral("watermark_settings_panel") : QStringLiteral("single_watermark_settings_panel"));
    // The batch sliders hold fractions, such as 0.7, so they need this to show their value as a
    // percentage.
    const auto percent = [](double v) -> std::optional<QString> { return percentText(v); };

    if (s.type == QLatin1String("text")) {
        text_ = new ControlledSettingTextField(
           s.text, c.onTextChanged,
           {batch ? t("image_tools.batch_watermark.text_content", "水印内容") : t("image_tools.watermark.text_content", "水印内容"),
            batch ? t("image_tools.batch_watermark.text_hint", "输入水印文字（仅支持英文和数字）") : t("image_tools.watermark.text_hint", "输入水印文字（仅支持英文和数字）"),
            batch ? t("image_tools.batch_watermark.text_limit_hint", "提示：目前仅支持英文、数字和常用符号")
                  : t("image_tools.watermark.text_limit_hint", "提示：目前仅支持英文、数字和常用符号"),
            {}},
           false, QStringLiteral("watermark_text_field"));
        addWidget(new SettingsSection({batch ? t("image_tools.batch_watermark.text_content", "水印文字")
                                             : t("image_tools.watermark.text_content", "水印文字"),
                                       {}, QStringLiteral("text_fields"), {text_}}));
        fontSize_ = new SliderSettingTile({.label = batch ? t("image_tools.batch_watermark.font_size", "字体大小")
                                                          : t("image_tools.watermark.font_size", "字体大小"),
                                           .value = s.fontSize, .min = 12, .max = 72, .unit = QStringLiteral("px"),
                                           .onChanged = c.onFontSizeChanged, .key = QStringLiteral("watermark_font_size")});
        color_ = new ColorPickerTile(batch ? t("image_tools.batch_watermark.font_color", "文字颜色") : t("image_tools.watermark.font_color", "字体颜色"),
                                     s.color, c.onColorChanged, presetSwatchColors());
        shadow_ = new SwitchSettingTile(batch ? t("image_tools.batch_watermark.text_shadow", "文字阴影") : t("image_tools.watermark.text_shadow", "文字阴影"),
                                        batch ? t("image_tools.watermark.shadow_hint", "添加阴影增强可读性")
                                              : t("image_tools.watermark.shadow_visibility", "增加可见性"),
                                        s.shadow, c.onShadowChanged);
        QList<QWidget*> style{fontSize_, color_};
        if (batch) {
            // The batch slider works on the stored fraction itself: 0.1 to 1 in 9 divisions gives
            // steps of 0.1.
            opacity_ = new SliderSettingTile({.label = t("image_tools.batch_watermark.opacity", "透明度"), .value = s.opacity,
                                              .min = 0.1, .max = 1, .divisions = 9, .valueLabel = percent,
                                              .onChanged = c.onOpacityChanged, .key = QStringLiteral("watermark_opacity")});
            style.append(opacity_);
        }
        style.append(shadow_);
        addWidget(new SettingsSection({batch ? t("image_tools.batch_watermark.style_settings", "样式设置")
                                             : t("image_tools.watermark.font_style", "字体样式"),
                                       {}, batch ? QStringLiteral("style") : QStringLiteral("font_download"),
                                       {panelRows(style, 16)}}));
    } else {
        // `batch` is the tile's showsPicture: the batch panel previews the picture, the single one
        // only marks that one is chosen.
        auto* picker = new WatermarkImagePickerTile(batch ? t("image_tools.batch_watermark.watermark_image_select", "点击选择水印图片")
                                                          : t("image_tools.watermark.select_watermark_image_btn", "选择水印图片"),
                                                    batch, c.onPickWatermarkImage);
        // The sync at the end of the constructor sets the same path again, which the tile ignores,
        // so the picture is loaded once.
        picker->setPath(s.watermarkImagePath);
        picker_ = picker;
        QList<QWidget*> rows{picker};
        if (batch) {
            // 0.05 to 0.5 in 9 divisions gives steps of 0.05, so the three presets fall on steps
            // of the slider.
            scale_ = new SliderSettingTile({.label = t("image_tools.batch_watermark.watermark_size", "水印大小"),
                                            .value = s.scale, .min = 0.05, .max = 0.5, .divisions = 9,
                                            .unit = QString(), .valueLabel = percent, .onChanged = c.onScaleChanged,
                                            .presets = {{QStringLiteral("10%"), 0.1}, {QStringLiteral("20%"), 0.2}, {QStringLiteral("30%"), 0.3}},
                                            .key = QStringLiteral("watermark_scale")});
            opacity_ = new SliderSettingTile({.label = t("image_tools.batch_watermark.opacity", "透明度"), .value = s.opacity,
                                              .min = 0.1, .max = 1, .divisions = 9, .valueLabel = percent,
                                              .onChanged = c.onOpacityChanged, .key = QStringLiteral("watermark_opacity")});
            rows.append(scale_);
            rows.append(opacity_);
        } else {
            // Copied because the closure outlives this constructor, while `c` is only a reference.
            auto onScale = c.onScaleChanged;
            // The single panel's slider works in percent and converts both ways: a stored 0.2
            // shows as 20, and 35 on the slider is reported as 0.35. The wrapper is never empty
            // itself, so it has to check for an empty callback.
            scale_ = new SliderSettingTile({.label = t("image_tools.watermark.watermark_size", "水印大小"),
                                            .value = s.scale * 100, .min = 5, .max = 50, .unit = QStringLiteral("%"),
                                            .onChanged = [onScale](double v) { if (onScale) onScale(v / 100); },
                                            .key = QStringLiteral("watermark_scale")});
            rows.append(scale_);
        }
        addWidget(new SettingsSection({batch ? t("image_tools.batch_watermark.watermark_image", "水印图片")
                                             : t("image_tools.watermark.watermark_image", "水印图片"),
                                       {}, QStringLiteral("image"), {panelRows(rows, 16)}}));
    }
    // The single panel gives opacity a section of its own for both types; the batch panel has
    // already put it among the style or picture rows.
    if (!batch) {
        auto onOpacity = c.onOpacityChanged;
        // Percent on the slider, a fraction in the settings: 0.7 shows as 70, and sync has to
        // multiply in the same way.
        opacity_ = new SliderSettingTile({.label = t("image_tools.watermark.opacity", "透明度"), .value = s.opacity * 100,
                                          .min = 10, .max = 100, .unit = QStringLiteral("%"),
                                          .onChanged = [onOpacity](double v) { if (onOpacity) onOpacity(v / 100); },
                                          .key = QStringLiteral("watermark_opacity")});
        addWidget(new SettingsSection({t("image_tools.watermark.opacity", "透明度"), {}, QStringLiteral("opacity"),
                                       {opacity_}}));
    }

    position_ = new WatermarkPositionSelector(s.positionKey, c.onPositionChanged);
    // The settings hold margins as whole numbers and the field holds text, so the conversion
    // happens here on the way out and with QString::number on the way in.
    const auto marginField = [](const char* key, const char* fallback, int value, std::function<void(int)> report,
                                const QString& objectName) {
        return new ControlledSettingTextField(QString::number(value),
                                              [report](const QString& text) { if (report) report(parseMarginText(text)); },
                                              {t(key, fallback), {}, {}, QStringLiteral("px")}, true, objectName);
    };
    marginX_ = batch ? marginField("image_tools.batch_watermark.horizontal_margin", "水平边距", s.marginX, c.onMarginXChanged,
                                   QStringLiteral("watermark_margin_x"))
                     : marginField("image_tools.watermark.horizontal_margin", "水平边距", s.marginX, c.onMarginXChanged,
                                   QStringLiteral("watermark_margin_x"));
    marginY_ = batch ? marginField("image_tools.batch_watermark.vertical_margin", "垂直边距", s.marginY, c.onMarginYChanged,
                                   QStringLiteral("watermark_margin_y"))
                     : marginField("image_tools.watermark.vertical_margin", "垂直边距", s.marginY, c.onMarginYChanged,
                                   QStringLiteral("watermark_margin_y"));
    addWidget(new SettingsSection({batch ? t("image_tools.batch_watermark.position", "水印位置") : t("image_tools.watermark.watermark_position", "水印位置"),
                                   {}, QStringLiteral("place"),
                                   {panelRows({position_, marginPair(marginX_, marginY_)}, 16)}}));

    auto onMode = c.onOutputModeChanged;
    // The values "same" and "custom" are stored as they stand in outputMode and compared again for
    // the folder row and the output path, so they must be changed everywhere together.
    outputMode_ = new SelectSettingTile({.label = t("image_tools.common.output_location", "输出位置"),
                                         .value = s.outputMode,
                                         .options = {{t("image_tools.common.same_directory", "原目录"), QStringLiteral("same"), QStringLiteral("folder")},
                                                     {t("image_tools.common.custom", "自定义"), QStringLiteral("custom"), QStringLiteral("create_new_folder")}},
                                         .onChanged = [onMode](const QVariant& v) { if (onMode) onMode(v.toString()); },
                                         .key = QStringLiteral("watermark_output_mode")});
    // Made in both output modes and merely hidden for "same", so switching the mode needs a sync
    // and no rebuild.
    auto* folderBox = outputFolderRow(c.onSelectOutputDir, QStringLiteral("watermark_output_folder"));
    folderBox->setPlace(s.outputDir);
    folderBox->setVisible(s.outputMode == QLatin1String("custom"));
    folderBox_ = folderBox;
    suffix_ = new ControlledSettingTextField(s.suffix, c.onSuffixChanged,
                                             {t("image_tools.effects.file_suffix", "文件名后缀"), QStringLiteral("_watermarked"), {}, {}},
                                             false, QStringLiteral("watermark_suffix"));
    addWidget(new SettingsSection({t("image_tools.common.output_settings", "输出设置"), {}, QStringLiteral("folder_open"),
                                   {panelRows({outputMode_, folderBox, suffix_}, 16)}}));
    // Has to stay last: sync uses the position, margin, output and suffix fields without a null
    // check, so they must all exist by now.
    sync(s);
}

QString WatermarkSettingsPanel::folderText() const
{
    // The cast relies on folderBox_ holding the row that outputFolderRow made; another widget
    // there would break this and sync.
    return static_cast<OutputLocationRow*>(folderBox_)->shownText();
}

// Writes the settings into the fields that exist. It does not look at the type, so settings of the
// other type need another panel, not a sync.
void WatermarkSettingsPanel::sync(const WatermarkSettings& s)
{
    const bool batch = variant_ == Variant::batch;
    if (text_) {
        text_->setValue(s.text);
    }
    if (fontSize_) {
        fontSize_->setValue(s.fontSize);
    }
    if (color_) {
        color_->setColor(s.color);
    }
    if (opacity_) {
        // The unit must match the slider built for the variant: an opacity of 0.7 goes in as 0.7
        // for batch, whose range ends at 1, and as 70 for single.
        opacity_->setValue(batch ? s.opacity : s.opacity * 100);
    }
    if (shadow_) {
        shadow_->setValue(s.shadow);
    }
    if (picker_) {
        // Called at every sync, also when another setting changed; the tile returns early while
        // the path is the same.
        static_cast<WatermarkImagePickerTile*>(picker_)->setPath(s.watermarkImagePath);
    }
    if (scale_) {
        // A scale of 0.2 is 0.2 on the batch slider and 20 on the single one.
        scale_->setValue(batch ? s.scale : s.scale * 100);
    }
    position_->setSelected(s.positionKey);
    marginX_->setValue(QString::number(s.marginX));
    marginY_->setValue(QString::number(s.marginY));
    outputMode_->setValue(s.outputMode);
    static_cast<OutputLocationRow*>(folderBox_)->setPlace(s.outputDir);
    // The constructor applies the same rule, so the row shows in "custom" mode from the start and
    // follows later changes.
    folderBox_->setVisible(s.outputMode == QLatin1String("custom"));
    suffix_->setValue(s.suffix);
}

// Each type's panel is made when first needed and then kept, so switching back finds the same
// widgets. `make` must therefore build a panel for the type in `settings`, as its result is stored
// under that type.
void WatermarkTypePanels::show(const WatermarkSettings& settings, const std::function<WatermarkSettingsPanel*()>& make)
{
    // A reference to the member itself, so that the assignment below stores the new panel for the
    // next call.
    WatermarkSettingsPanel*& panel = settings.type == QLatin1String("image") ? image : text;
    // Read before the visibility changes, since hiding the panel takes the focus away from the
    // widget inside it. It stays false when the same panel is shown again, so typing in a field is
    // not interrupted.
    const bool hadFocus = shown && shown != panel && shown->isAncestorOf(QApplication::focusWidget());
    if (!panel) {
        panel = make();
    }
    for (WatermarkSettingsPanel* made : {text, image}) {
        if (made) {
            made->setVisible(made == panel);
        }
    }
    shown = panel;
    // A hidden panel misses the changes made in the other one. If a margin goes from 20 to 40 on
    // the image panel, the text panel still holds 20 until this call.
    shown->sync(settings);
    if (hadFocus) {
        // Focus moves to the checked tab of the new panel, so a keyboard user who switched the
        // type stays on the tabs.
        for (auto* tab : shown->typeTabs()->findChildren<QAbstractButton*>()) {
            if (tab->isChecked()) {
                tab->setFocus(Qt::OtherFocusReason);
                break;
            }
        }
    }
}

}  // namespace tolvane
