#pragma once

// The voice assistant's speech input settings: the master switch, the streaming ASR model with its
// help and download, the wake-word model install, the wake phrase with its test and the global
// wake switch. Every setting lives in the speech input controller and the activation; the dialog
// keeps only its draft (phrase, ASR choice, wake switch) and closes with true after a save.
//
//   std::optional<bool> saved = co_await VoiceAssistantInputSettingsDialog::show(parent, speech, seams, feedback);

#include "features/voice/presentation/settings/voice_assistant_activation_port.h"
#include "features/voice/presentation/speech/speech_input_controller.h"

#include "core/widgets/dialogs/responsive_dialog.h"

#include <QPointer>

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
    QWidget* buildBody();
    void refresh();
    bool testing() const;
    bool editable() const;
    std::optional<brivanta::facade::speech::ASRModelInfo> selectedAsrModel() const;
    bool speechCapabilitiesReady() const;
    QCoro::Task<void> setMasterEnabled(bool enabled);
    QCoro::Task<bool> validateAndSave();
    QCoro::Task<void> saveAndClose();
    QCoro::Task<void> toggleTest();
    QCoro::Task<void> downloadSelectedModel();
    QCoro::Task<void> toggleKwsDownload();
    void showAsrHelp();
    void setValidationMessage(std::optional<QString> message);

    std::shared_ptr<SpeechInputController> speech_;
    VoiceInputSettingsSeams seams_;
    QPointer<AppFeedbackNotifier> feedback_;
    std::shared_ptr<bool> mounted_ = std::make_shared<bool>(true);
    QString asrModelId_;
    bool enabled_ = false;
    bool saving_ = false;
    bool wakeDetected_ = false;
    std::optional<QString> validationMessage_;
    std::int64_t revision_ = 0;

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
