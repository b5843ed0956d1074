#pragma once

// The debug tab's choosers: the model (base models left out), a batch item's speaker and its
// language (an "Auto" entry first), and the dismissable error card. The pickers hold no choice
// of their own: they show the owner's value when an entry matches it, and write a choice back
// through their callbacks, so a value no entry has stays the owner's.

#include "features/plugin_settings/tts/tts_debug_records.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;

namespace tolvane {

class ModelSelector : public QWidget {
    Q_OBJECT
public:
    ModelSelector(const std::vector<brivanta::client::plugins::tts::TTSModelInfo>& models,
        const std::optional<brivanta::client::plugins::tts::TTSModelInfo>& selected,
        std::function<void(const brivanta::client::plugins::tts::TTSModelInfo&)> onChanged, QWidget* parent = nullptr);

    // Null when no model is offered.
    QComboBox* combo() const { return combo_; }

private:
    QComboBox* combo_ = nullptr;
};

class SpeakerPicker : public QWidget {
    Q_OBJECT
public:
    SpeakerPicker(const std::vector<brivanta::client::plugins::tts::VoiceInfo>& voices, const QString& value,
        std::function<void(const QString&)> onChanged, QWidget* parent = nullptr);
    QComboBox* combo() const { return combo_; }

private:
    QComboBox* combo_ = nullptr;
};

class LanguagePicker : public QWidget {
    Q_OBJECT
public:
    LanguagePicker(const std::vector<brivanta::client::plugins::tts::TTSLanguageInfo>& languages, const QString& value,
        std::function<void(const QString&)> onChanged, QWidget* parent = nullptr);
    QComboBox* combo() const { return combo_; }

private:
    QComboBox* combo_ = nullptr;
};

class ErrorMessageCard : public QWidget {
    Q_OBJECT
public:
    ErrorMessageCard(const QString& message, std::function<void()> onClose, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tolvane
