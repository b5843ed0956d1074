#pragma once

// The app's one controller of local speech input on top of the realtime voice session: the ASR
// and wake-word model catalogue with its downloads, the stored wake phrase and model choices
// (speech_input_models.cpp), and transcription: dictation (a session of purpose ASR) or a voice
// conversation (purpose VOICE_ASSISTANT, bound to a space, project and thread for a profile), whose
// final transcripts are handed to a listener exactly once each. Every start first stops whatever
// runs; an operation token makes a start overtaken by a newer one or a cancelling stop give up.
//
//   auto& speech = container.read(speechInputProvider);
//   speech.setTranscriptListener(this, [this](QString text) { composer->setText(text); });
//   co_await speech.startTranscription([&speech](QString t) { speech.deliverTranscript(t); });
//   co_await speech.startTranscription(onFinal, SpeechSessionTarget{space, project, thread}, profile);
//   co_await speech.stop();

#include "features/voice/state/session/voice_session_state.h"
#include "features/voice/state/speech/speech_input_settings_store.h"
#include "features/voice/state/speech/speech_session_target.h"

#include "features/speech/data/common/speech_stream_handlers.h"
#include "features/speech/data/kws/kws_grpc_service.h"
#include "features/speech/data/kws/wake_word_session_watch.h"

#include "core/identity/scope/profile_identity_scope.h"
#include "core/services/capability_routing_scope.h"

#include "brivanta/facade/speech/speech_asr.pb.h"
#include "brivanta/facade/speech/speech_kws.pb.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>
#include <vector>

namespace tolvane {

enum class SpeechInputMode { idle, listeningWakeWord, testingWakeWord, transcribing };

struct SpeechInputDependencies {
    // Starts the realtime voice session (continuous listening, the given scope) on the target's
    // project and thread, or without one on the current chat's, and returns its state.
    std::function<QCoro::Task<VoiceSessionState>(brivanta::facade::speech::VoiceRealtimePurpose purpose,
        bool continuousListening, CapabilityRoutingScope scope, std::optional<SpeechSessionTarget> target)>
        startVoiceSession;
    std::function<QCoro::Task<void>()> closeVoiceSession;
    std::function<std::optional<CapabilityRoutingScope>()> currentScope;
    std::function<std::optional<ProfileIdentityScope>()> currentProfile;
    // The current chat project's id, NUL and its thread id; empty without a project.
    std::function<QString()> currentProjectKey;
    std::function<QCoro::Task<brivanta::facade::speech::GetASRCapabilitiesResponse>()> asrCapabilities;
    std::function<QCoro::Task<brivanta::facade::speech::GetKWSCapabilitiesResponse>()> kwsCapabilities;
    std::function<QCoro::Task<brivanta::facade::speech::ValidateWakeWordResponse>(std::string modelId, QString phrase)>
        validateWakeWord;
    // Model downloads: the returned holder cancels the stream when released.
    std::function<std::shared_ptr<void>(std::string modelId,
        SpeechStreamHandlers<brivanta::facade::speech::ASRModelDownloadProgress> handlers)>
        downloadASRModel;
    std::function<std::shared_ptr<void>(std::string modelId,
        SpeechStreamHandlers<brivanta::facade::speech::KWSModelDownloadProgress> handlers)>
        downloadKWSModel;
    std::function<QCoro::Task<brivanta::facade::speech::KWSModelDownloadProgress>(std::string operationId,
        std::string modelId)>
        cancelKWSModelDownload;
    std::shared_ptr<SpeechInputSettingsStore> settingsStore;
    // The wake-word control session on a media session; the watch's holder cancels when released.
    std::function<QCoro::Task<brivanta::facade::speech::WakeWordSessionResponse>(WakeWordSessionStart start)>
        startWakeWordSession;
    std::function<std::shared_ptr<void>(std::string wakeSessionId,
        SpeechStreamHandlers<brivanta::facade::speech::WakeWordSessionEvent> handlers)>
        watchWakeWordSession;
    std::function<QCoro::Task<brivanta::facade::speech::WakeWordSessionResponse>(std::string wakeSessionId)>
        stopWakeWordSession;
};

class SpeechInputController : public QObject {
    Q_OBJECT
public:
    explicit SpeechInputController(SpeechInputDependencies dependencies);
    ~SpeechInputController() override;

    SpeechInputMode mode() const { return mode_; }
    const SpeechInputSettings& settings() const { return settings_; }
    const std::vector<brivanta::facade::speech::ASRModelInfo>& asrModels() const { return asrModels_; }
    const std::vector<brivanta::facade::speech::KWSModelInfo>& kwsModels() const { return kwsModels_; }
    QString asrModelHelp() const { return asrModelHelp_; }
    std::optional<QString> error() const { return error_; }
    bool streamingASRReady() const;
    bool kwsReady() const;
    const std::optional<brivanta::facade::speech::ASRModelDownloadProgress>& asrDownloadProgress() const
    {
        return asrDownloadProgress_;
    }
    // Kept after the download ends.
    const std::optional<brivanta::facade::speech::KWSModelDownloadProgress>& kwsDownloadProgress() const
    {
        return kwsDownloadProgress_;
    }
    bool modelDownloading() const;
    bool kwsModelDownloading() const;

    // Once per controller: the stored wake phrase and model choices.
    void loadSettings();
    // Validates the phrase with the selected installed wake-word model and stores its normalised
    // form when supported; the answer is returned either way.
    QCoro::Task<brivanta::facade::speech::ValidateWakeWordResponse> saveWakeWord(QString phrase);
    // Throws StateError "Streaming ASR model is not installed" unless that model is installed and streams.
    QCoro::Task<void> selectASRModel(QString modelId);
    QCoro::Task<void> downloadASRModel(QString modelId);
    QCoro::Task<void> downloadKWSModel(QString modelId);
    QCoro::Task<void> cancelKWSModelDownload();

    // Once until refreshed: reads the ASR and wake-word catalogues; failures become error().
    QCoro::Task<void> initialize();
    QCoro::Task<void> refreshCapabilities();
    // Dictation without a target; with one, a voice conversation on that space, project and thread,
    // which needs the profile it runs for. Throws StateError for no scope or a target of another
    // space, a changed profile, no installed streaming ASR model, and for a session that did not
    // confirm listening or is bound elsewhere than asked; ArgumentError for an incomplete target or
    // a target without a profile.
    QCoro::Task<void> startTranscription(std::function<void(QString)> onTranscript,
        std::optional<SpeechSessionTarget> target = std::nullopt,
        std::optional<ProfileIdentityScope> profile = std::nullopt);
    // Wake-word listening on a KWS media session; `onDetected` runs on a later loop turn at each
    // detection and listening goes on. Throws StateError for no scope, no installed wake-word
    // model, a media session that is not ready or a control session the node did not start.
    QCoro::Task<void> startWakeWordListening(std::function<void()> onDetected);
    QCoro::Task<void> startWakeWordTest(std::function<void()> onDetected);
    QCoro::Task<void> stop(bool cancelPending = true, bool clearTranscript = false);
    // Called with every new voice session state.
    void acceptSessionState(const VoiceSessionState& state);
    // The project or thread changed: a dictation stops, and so does a transcription the node has
    // not yet confirmed; a confirmed voice conversation keeps its own target.
    void projectChanged();
    void scopeChanged();

    // The composer's callback; delivered transcripts go there.
    void setTranscriptListener(QObject* owner, std::function<void(QString)> listener);
    void detachTranscriptListener(QObject* owner);
    void deliverTranscript(const QString& transcript);

    void dispose();

signals:
    void changed();

private:
    struct Authority {
        std::string sessionId;
        std::string sessionGeneration;
        std::optional<SpeechSessionTarget> target;
        CapabilityRoutingScope scope;
        QString projectKey;
    };

    void notify();
    // The node agent's snapshot confirms the transcription as asked (scope, purpose, profile and,
    // for a conversation, the account and the target's workspace).
    bool sessionConfirms(const brivanta::facade::speech::VoiceRealtimeSessionSnapshot& snapshot,
        const CapabilityRoutingScope& scope, brivanta::facade::speech::VoiceRealtimePurpose purpose,
        const std::optional<SpeechSessionTarget>& target, const std::optional<ProfileIdentityScope>& profile) const;
    std::optional<brivanta::facade::speech::ASRModelInfo> selectedAsrModel() const;
    std::optional<brivanta::facade::speech::KWSModelInfo> selectedKwsModel() const;
    void saveSettings();
    QCoro::Task<void> startWakeWord(std::function<void()> onDetected, bool testing);
    void acceptWakeEvent(int token, const brivanta::facade::speech::WakeWordSessionEvent& event);
    void wakeStreamEnded(int token, std::exception_ptr failure);
    void stopLater(int token);

    SpeechInputDependencies deps_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    SpeechInputMode mode_ = SpeechInputMode::idle;
    SpeechInputSettings settings_;
    std::vector<brivanta::facade::speech::ASRModelInfo> asrModels_;
    std::vector<brivanta::facade::speech::KWSModelInfo> kwsModels_;
    QString asrModelHelp_;
    std::optional<QString> error_;
    std::optional<brivanta::facade::speech::ASRModelDownloadProgress> asrDownloadProgress_;
    std::optional<brivanta::facade::speech::KWSModelDownloadProgress> kwsDownloadProgress_;
    bool initialized_ = false;
    bool settingsLoaded_ = false;
    bool disposed_ = false;
    int token_ = 0;
    std::function<void(QString)> onTranscript_;
    std::optional<Authority> authority_;
    QString startProjectKey_;
    std::string lastDeliveredInputTurnId_;
    QString lastInterimKey_;
    std::optional<VoiceSessionPhase> lastPhase_;
    std::string wakeSessionId_;
    std::shared_ptr<void> wakeWatch_;
    std::optional<WakeWordSessionWatch> wakeRules_;
    std::function<void()> onWakeDetected_;
    QPointer<QObject> listenerOwner_;
    std::function<void(QString)> transcriptListener_;
};

} // namespace tolvane
