#pragma once

// The voice assistant's speech input settings: the master switch, the streaming ASR model with its
// help and download, the wake-word model install, the wake phrase with its test and the global
// wake switch. Every setting lives in the speech input controller and the activation, the draft and
// the steps of each action in its flow (voice_input_settings_flow.h); the dialog shows them, hands
// each control's action to the flow and closes with true after a save.
//
//   std::optional<bool> saved = co_await VoiceAssistantInputSettingsDialog::show(parent, speech, seams, feedback);

#include "features/voice/state/activation/voice_assistant_activation_port.h"
#include "features/voice/state/settings/voice_input_settings_flow.h"
#include "features/voice/state/speech/speech_input_controller.h"

#include "core/widgets/dialogs/responsive_dialog.h"


class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace tolvane {

class AppFeedbackNotifier;
class SherpaModelControls;
class ThemedTextField;

class VoiceAssistantInputSettingsDialog : public ResponsiveDialog {
    Q_OBJECT
public:
    VoiceAssistantInputSettingsDialog(QWidget* parent, std::shared_ptr<SpeechInputController> speech,
        VoiceInputSettingsSeams seams, AppFeedbackNotifier* feedback);

    // Modal; true after a save, false after Cancel, none when dismissed by tapping outside.
    static QCoro::Task<std::optional<bool>> show(QWidget* parent, std::shared_ptr<SpeechInputController> speech,
        VoiceInputSettingsSeams seams, AppFeedbackNotifier* feedback);

private:
    QWidget* buildBody(AppFeedbackNotifier* feedback);
    void refresh();
    bool editable() const;
    QCoro::Task<void> saveAndClose();
    void showAsrHelp();

    std::shared_ptr<SpeechInputController> speech_;
    VoiceInputSettingsFlow* flow_ = nullptr;

    QCheckBox* master_ = nullptr;
    QLabel* masterSubtitle_ = nullptr;
    QLabel* masterStatus_ = nullptr;
    SherpaModelControls* sherpa_ = nullptr;
    QComboBox* asrModel_ = nullptr;
    QToolButton* asrHelp_ = nullptr;
    QLabel* error_ = nullptr;
    QPushButton* asrDownload_ = nullptr;
    QProgressBar* asrProgress_ = nullptr;
    QLabel* asrProgressLabel_ = nullptr;
    QPushButton* kwsDownload_ = nullptr;
    QProgressBar* kwsProgress_ = nullptr;
    QLabel* kwsProgressLabel_ = nullptr;
    ThemedTextField* phrase_ = nullptr;
    QCheckBox* wake_ = nullptr;
    QLabel* validation_ = nullptr;
    QLabel* detected_ = nullptr;
    QPushButton* test_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* save_ = nullptr;
};

} // namespace tolvane
