#pragma once

// A labelled slider with a value badge and optional preset chips. The page owns the value: it
// hands in the current one (setValue) and hears every move and every picked preset (onChanged).
//
//   auto* size = new SliderSettingTile({.label = "字体大小", .value = 24, .min = 12, .max = 72,
//                                       .unit = "px", .onChanged = [](double v) { ... }});

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace tolvane {

class KitSlider;

struct PresetValue {
    QString label;
    double value = 0;
};

class SliderSettingTile : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QString label;
        double value = 0;
        double min = 0;
        double max = 1;
        std::optional<int> divisions;
        std::optional<QString> unit;
        std::function<std::optional<QString>(double)> valueLabel;
        std::function<void(double)> onChanged;
        QList<PresetValue> presets;
        QString key;
    };

    // Steps of a continuous slider.
    static constexpr int kContinuousSteps = 1000;

    explicit SliderSettingTile(Params params, QWidget* parent = nullptr);

    void setValue(double value);
    double value() const { return params_.value; }
    QString badgeText() const;
    KitSlider* slider() const { return slider_; }
    QList<QPushButton*> presetChips() const { return chips_; }

    // The badge: valueLabel's text when it gives one, else the value truncated and the unit.
    static QString badgeTextFor(double value, const std::optional<QString>& unit,
                                const std::function<std::optional<QString>(double)>& valueLabel);

private:
    int positionOf(double value) const;
    double valueOf(int position) const;
    void sync();

    Params params_;
    QLabel* badge_;
    KitSlider* slider_;
    QList<QPushButton*> chips_;
};

}  // namespace tolvane
