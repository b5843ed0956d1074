#pragma once

// The collapsible panel of the sampling settings: a summary line in its header and, opened, one
// slider per value (in equal steps between its bounds) and the non-streaming switch. Values live
// in the owner's GenerationParamsData; every change calls `onChanged`.

#include "features/plugin_settings/tts/tts_debug_records.h"

#include <QWidget>

#include <functional>

class QLabel;
class QSlider;

namespace tolvane {

class AppSwitch;

class GenerationParamsPanel : public QWidget {
    Q_OBJECT
public:
    GenerationParamsPanel(GenerationParamsData& data, std::function<void()> onChanged, QWidget* parent = nullptr);

    void setExpanded(bool expanded);
    bool isExpanded() const;
    QString summary() const;
    // The slider of a value by its label ("Temperature", "Top-K", …).
    QSlider* slider(const QString& label) const;
    AppSwitch* nonStreamingSwitch() const { return switch_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* paramSlider(const QString& label, const QString& hintKey, double value, double min, double max,
        int divisions, std::function<void(double)> apply);
    void changed();

    GenerationParamsData& data_;
    std::function<void()> onChanged_;
    QLabel* summary_;
    QLabel* arrow_;
    QWidget* body_;
    AppSwitch* switch_ = nullptr;
};

} // namespace tolvane
