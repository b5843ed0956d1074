#include "features/convert/presentation/components/setting_items.h"

#include "core/widgets/box_layout.h"
#include "core/widgets/themed_text.h"

#include <QVBoxLayout>

namespace tolvane {

SettingItem::SettingItem(const QString& title, const std::optional<QString>& subtitle, QWidget* child, QWidget* parent)
    : QWidget(parent)
{
    auto* column = columnLayout(this, {0, 0, 0, 0}, 4);
    column->addWidget(themedElidedLabel(title, 2, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600)));
    if (subtitle) {
        column->addWidget(themedLabel(*subtitle, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    }
    column->addWidget(child);
}

SliderSettingTile* qualitySlider(int value, int min, int max, std::function<void(int)> onChanged,
                                 const QList<QualityPreset>& presets, const QString& key, std::optional<int> divisions)
{
    SliderSettingTile::Params params;
    params.value = value;
    params.min = min;
    params.max = max;
    params.divisions = divisions.value_or(max - min);
    params.unit = QStringLiteral("%");
    params.key = key;
    for (const QualityPreset& preset : presets) {
        params.presets.append({preset.label, double(preset.value)});
    }
    params.onChanged = [onChanged = std::move(onChanged)](double position) {
        if (onChanged) {
            onChanged(int(position));
        }
    };
    return new SliderSettingTile(params);
}

}  // namespace tolvane
