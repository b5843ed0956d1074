#pragma once

// The chat composer's microphone: one tonal icon button that starts dictation into the composer
// and stops it. A press asks for the audio consent of "voice" first; each final transcript
// replaces the composer's text once. Failures are shown as "语音输入暂不可用：{reason}", also those
// that end a dictation it started without reaching the press (no device to listen with, a
// session lost while listening).
//
//   auto* mic = new SpeechInputControls(speech, consent, feedback, [input](QString t) { input->setText(t); });

#include "features/voice/state/speech/speech_input_controller.h"

#include <QWidget>

#include <functional>
#include <memory>

class QToolButton;

namespace tolvane {

class AudioConsentService;
class AppFeedbackNotifier;

class SpeechInputControls : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kMicrophoneKey = "llm_speech_input_microphone";

    SpeechInputControls(std::shared_ptr<SpeechInputController> controller, std::shared_ptr<AudioConsentService> consent,
        AppFeedbackNotifier* feedback, std::function<void(QString)> onTranscript, QWidget* parent = nullptr);
    ~SpeechInputControls() override;

    // Whether the assistant allows speech input; the button is disabled otherwise.
    void setAssistantEnabled(bool enabled);

private:
    void refresh();
    // Tells the end of a dictation this button started, once, when the controller left it with
    // an error.
    void tellEnd();
    QCoro::Task<void> toggleMicrophone();

    std::shared_ptr<SpeechInputController> controller_;
    std::shared_ptr<AudioConsentService> consent_;
    AppFeedbackNotifier* feedback_;
    std::function<void(QString)> onTranscript_;
    QToolButton* button_ = nullptr;
    bool assistantEnabled_ = true;
    // A dictation this button started whose end is not told yet, and whether it was seen listening.
    bool started_ = false;
    bool seenListening_ = false;
};

} // namespace tolvane
