#pragma once

// A line's own voice, language, speed, volume and pitch. Saves at the end of a slider drag, on a
// language choice and on 清空; the owner turns each save into a line update.

#include "features/voice_production/presentation/pages/editor/line_speech_settings.h"

#include <QWidget>

#include <functional>

class QLabel;
class QSlider;
class QVBoxLayout;

namespace tolvane {
class ProviderContainer;
}

namespace tolvane::voice_production {

class LineTtsPanel : public QWidget {
    Q_OBJECT
public:
    using OnSave = std::function<void(LineUpdate)>;

    LineTtsPanel(ProviderContainer& scope, const DialogueLine& line, OnSave onSave, QWidget* parent = nullptr);

    const LineSpeechSettings& settings() const { return settings_; }
    QSlider* slider(int row) const { return sliders_[row]; }
    QLabel* valueText(int row) const { return values_[row]; }
    void clearAll();

signals:
    // The settings changed by a choice or a clear: the parts showing them set what changed.
    void settingsShown();

private:
    QWidget* sliderRow(int row, const QString& label, const SpeechSlider& range, double* value, QString (*text)(double));
    QWidget* choices();
    void showValues();

    ProviderContainer& scope_;
    QString lineId_;
    OnSave onSave_;
    LineSpeechSettings settings_;
    QWidget* clear_ = nullptr;
    QSlider* sliders_[3] = {};
    QLabel* values_[3] = {};
};

} // namespace tolvane::voice_production
