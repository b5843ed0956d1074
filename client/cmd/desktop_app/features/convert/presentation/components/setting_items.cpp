/*
 * Builds the controls of a convert settings panel: a title over a control, and sliders that speak
 * in whole numbers. The slider tile itself works in doubles, so the values are widened on the way
 * in and cut on the way out. qualitySlider() is wholeNumberSlider() with the percent unit and a
 * default step count.
 */
#include "features/convert/presentation/components/setting_items.h"

#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/spoken_row_label.h"
#include "core/widgets/text/themed_text.h"

namespace tolvane {

SettingItem::SettingItem(const QString& title, const std::optional<QString>& subtitle, QWidget* child, QWidget* parent)
    : QWidget(parent)
{
    auto* column = columnLayout(this, {0, 0, 0, 0}, 4);
    column->addWidget(themedElidedLabel(title, 2, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600)));
    // No subtitle adds no row, while an empty string still adds an empty label and its spacing.
    if (subtitle) {
        column->addWidget(themedLabel(*subtitle, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    }
    column->addWidget(child);
    // The title names the control under it: a slider tile here carries no label of its own.
    nameControlByLabel(child, title);
}

SliderSettingTile* wholeNumberSlider(int value, int min, int max, int divisions, const QString& unit, const QString& key,
                                     const QList<QualityPreset>& presets, std::function<void(int)> onChanged)
{
    SliderSettingTile::Params params;
    params.value = value;
    params.min = min;
    params.max = max;
    params.divisions = divisions;
    params.unit = unit;
    params.key = key;
    for (const QualityPreset& preset : presets) {
        params.presets.append({preset.label, double(preset.value)});
    }
    // The cut drops the fraction and does not round: from 0 to 100 in 8 divisions a step is 12.5,
    // so the first stop reports 12. Divisions that split the range evenly avoid this.
    params.onChanged = [onChanged = std::move(onChanged)](double position) {
        if (onChanged) {
            onChanged(int(position));
        }
    };
    return new SliderSettingTile(params);
}

QList<QualityPreset> numberPresets(std::initializer_list<int> values)
{
    QList<QualityPreset> presets;
    for (const int value : values) {
        presets.append({QString::number(value), value});
    }
    return presets;
}

// Without `divisions` the count is the width of the range: 1 to 100 gives 99 steps of 1, so each
// stop is a whole number. A given count is passed on as it is.
SliderSettingTile* qualitySlider(int value, int min, int max, std::function<void(int)> onChanged,
                                 const QList<QualityPreset>& presets, const QString& key, std::optional<int> divisions)
{
    return wholeNumberSlider(value, min, max, divisions.value_or(max - min), QStringLiteral("%"), key, presets,
                             std::move(onChanged));
}

}  // namespace tolvane
