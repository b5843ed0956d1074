#pragma once

// The row shapes of the convert settings panels: a titled item over its control, the quality
// slider (a whole number with "%" and optional preset chips) and the switch row.

#include "features/image_tools/presentation/widgets/slider_setting_tile.h"
#include "core/widgets/input/switch_setting_tile.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <optional>

namespace tolvane {

struct QualityPreset {
    QString label;
    int value = 0;
};

class SettingItem : public QWidget {
    Q_OBJECT
public:
    SettingItem(const QString& title, const std::optional<QString>& subtitle, QWidget* child, QWidget* parent = nullptr);
};

// A slider over whole numbers: `divisions` even steps from `min` to `max`, the badge shows the
// value with `unit`, and a move reports the position cut to a whole number. The row above it
// carries the title, so the tile has no label of its own.
SliderSettingTile* wholeNumberSlider(int value, int min, int max, int divisions, const QString& unit, const QString& key,
                                     const QList<QualityPreset>& presets, std::function<void(int)> onChanged);

// Preset chips that are labelled with their own number ("64", "128", ...).
QList<QualityPreset> numberPresets(std::initializer_list<int> values);

// The quality slider: "%" as the unit, one stop per whole number from `min` to `max`, or
// `divisions` even steps when given.
SliderSettingTile* qualitySlider(int value, int min, int max, std::function<void(int)> onChanged,
                                 const QList<QualityPreset>& presets = {}, const QString& key = {},
                                 std::optional<int> divisions = std::nullopt);

using SwitchSettingItem = SwitchSettingTile;

}  // namespace tolvane
