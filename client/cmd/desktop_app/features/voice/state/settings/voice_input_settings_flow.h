#pragma once

// The work behind the voice input settings: its draft (the ASR model chosen, the phrase, the
// global wake switch) and the steps each action takes on the speech input and the activation,
// with the message the last one left. Turning the assistant on checks the streaming ASR, the
// wake-word model and the read-out first; turning it off ends the read-out and the speech input
// first. A save selects the ASR model, validates the phrase, writes the wake switch with an
// accepted one, and is what a wake-word test starts with. While a save works the state says so
// (`saving`), and the activation's own changes do not overwrite the draft's wake switch.
//
//   VoiceInputSettingsFlow flow(speech, seams, &feedback);
//   connect(&flow, &NotifierBase::changed, view, [view] { view->refresh(); });
//   const bool saved = co_await flow.save();

#include "features/voice/state/activation/voice_assistant_activation_port.h"
#include "features/voice/state/speech/speech_input_controller.h"

#include "core/state/notifier.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace tolvane {

class AppFeedbackNotifier;

struct VoiceInputSettingsDraft {
    QString asrModelId;
    QString phrase;
    bool wakeEnabled = false;
    bool saving = false;
    bool wakeDetected = false;
    std::optional<QString> message;  // the last action's verdict or failure, in the tables' words

    bool operator==(const VoiceInputSettingsDraft&) const = default;
};

class VoiceInputSettingsFlow : public Notifier<VoiceInputSettingsDraft> {
    Q_OBJECT
public:
    // Opens with the ASR model saved (else the first streaming one), the saved phrase and the
    // activation's wake switch.
    VoiceInputSettingsFlow(std::shared_ptr<SpeechInputController> speech, VoiceInputSettingsSeams seams,
        AppFeedbackNotifier* feedback, QObject* parent = nullptr);

    const SpeechInputController& speech() const { return *speech_; }
    const VoiceInputSettingsSeams& seams() const { return seams_; }
    std::optional<brivanta::facade::speech::ASRModelInfo> selectedAsrModel() const;
    // A streaming ASR model chosen and a wake-word model installed.
    bool capabilitiesReady() const;
    bool testing() const;

    void chooseAsrModel(const QString& modelId);
    void setPhrase(const QString& phrase);
    void setWakeEnabled(bool enabled);

    QCoro::Task<void> setAssistantEnabled(bool enabled);
    // True once the phrase is accepted and the wake switch written.
    QCoro::Task<bool> save();
    // Stops a test under way; else saves and listens for the phrase.
    QCoro::Task<void> toggleTest();
    QCoro::Task<void> downloadSelectedModel();
    // Cancels a wake-word model download under way; else installs the first model not installed.
    QCoro::Task<void> toggleKwsDownload();

private:
    void update(const std::function<void(VoiceInputSettingsDraft&)>& change);
    void tell(std::optional<QString> message);
    void followActivation();

    std::shared_ptr<SpeechInputController> speech_;
    VoiceInputSettingsSeams seams_;
    QPointer<AppFeedbackNotifier> feedback_;
    std::int64_t activationRevision_ = 0;
};

} // namespace tolvane
