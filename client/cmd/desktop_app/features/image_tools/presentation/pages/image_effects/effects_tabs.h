#pragma once

// The four settings tabs of the effects page (colour, filter, blur and sharpening, border), each
// ending with the shared output block. Tabs are built once from the page's settings and suffix,
// which they read where the page keeps them; each part is bound to them and follows
// `callbacks.changes`, so a slider being dragged is never replaced.

#include "features/image_tools/presentation/pages/image_effects/effects_settings.h"

#include <QList>
#include <QScrollArea>

class QLabel;
class QPushButton;

namespace tolvane {

class ControlledSettingTextField;
class OutputLocationRow;
class SliderSettingTile;

// The output block: the folder row and the suffix field (hint "_effect").
class EffectsOutputSettings : public QWidget {
    Q_OBJECT
public:
    EffectsOutputSettings(const EffectsSettings& settings, const QString& suffix, const EffectsTabCallbacks& callbacks,
                          QWidget* parent = nullptr);
    OutputLocationRow* folderBox() const { return folder_; }
    ControlledSettingTextField* suffixField() const { return suffix_; }

private:
    OutputLocationRow* folder_;
    ControlledSettingTextField* suffix_;
};

// The labelled slider of the colour tab: a value badge that turns primary off the range's middle.
class EffectsSlider : public QWidget {
    Q_OBJECT
public:
    EffectsSlider(const QString& label, double min, double max, int decimals, std::function<void(double)> onChanged,
                  const QString& key, QWidget* parent = nullptr);
    void setValue(double value);
    QString badgeText() const;
    bool isNeutral() const;
    // The badge: truncated toward zero without decimals, else with exactly `decimals` digits.
    static QString badgeTextFor(double value, int decimals);

private:
    double min_, max_, value_ = 0;
    int decimals_;
    QLabel* badge_;
    class KitSlider* slider_;
};

class EffectsTab : public QScrollArea {
    Q_OBJECT
public:
    EffectsOutputSettings* output() const { return output_; }

protected:
    EffectsTab(const QString& key, QWidget* parent);
    // Lays out `rows` with their gaps before each (in px) and the output block last.
    void setRows(const QList<QPair<int, QWidget*>>& rows, EffectsOutputSettings* output);

    EffectsOutputSettings* output_ = nullptr;
};

class ColorAdjustTab : public EffectsTab {
    Q_OBJECT
public:
    ColorAdjustTab(const EffectsSettings& settings, const QString& suffix, const EffectsTabCallbacks& callbacks,
                   QWidget* parent = nullptr);
    QList<EffectsSlider*> sliders() const { return sliders_; }
    QList<QPushButton*> presetChips() const { return presets_; }

private:
    QList<EffectsSlider*> sliders_;
    QList<QPushButton*> presets_;
};

class FiltersTab : public EffectsTab {
    Q_OBJECT
public:
    FiltersTab(const EffectsSettings& settings, const QString& suffix, const EffectsTabCallbacks& callbacks,
               QWidget* parent = nullptr);
    SliderSettingTile* intensitySlider() const { return intensity_; }
    QList<QWidget*> tiles() const { return tiles_; }
    static QString filterLabel(const QString& id);

private:
    QList<QWidget*> tiles_;
    SliderSettingTile* intensity_;
};

class BlurSharpenTab : public EffectsTab {
    Q_OBJECT
public:
    BlurSharpenTab(const EffectsSettings& settings, const QString& suffix, const EffectsTabCallbacks& callbacks,
                   QWidget* parent = nullptr);
    QLabel* blurDescription() const { return description_; }

private:
    QLabel* description_;
};

class BorderTab : public EffectsTab {
    Q_OBJECT
public:
    BorderTab(const EffectsSettings& settings, const QString& suffix, const EffectsTabCallbacks& callbacks,
              QWidget* parent = nullptr);
    SliderSettingTile* widthSlider() const { return width_; }

private:
    SliderSettingTile* width_;
};

}  // namespace tolvane
