#pragma once

// The one live-recording controller: starts, pauses, resumes and stops the recording of one
// meeting at a time over the node agent's WebRTC offer, and publishes the recording state. The
// node agent's session is checked strictly: events numbered from 1 without gaps, its candidates
// numbered 1, 2, 3..., snapshots replaced only at an equal or higher revision; any break, a lost
// connection, a device change or an early end of the watch stops the recording safely (FINISH best
// effort, the endpoint closed). A start waits at most 20 s for the endpoint and 20 s for READY.
//
//   auto& recorder = *container.read(recordingControllerProvider);
//   std::optional<QString> refusal = co_await recorder.startRecording(meetingId);   // user text
//   co_await recorder.stopRecording();

#include "features/meeting/state/recording/recording_providers.h"
#include "features/meeting/state/utterance_list_notifier.h"
#include "features/meeting/state/recording/meeting_translation_plans.h"

#include "features/meeting/data/services/meeting_grpc_service.h"

#include "features/voice/media/audio_endpoint.h"

#include "core/async/one_shot.h"
#include "core/async/timer.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace tolvane {

// What the controller reads and writes outside itself; the provider wires it to the state holders.
struct RecordingPorts {
    std::function<QCoro::Task<bool>()> consentAccepted;
    std::function<QString(const QString& meetingId)> recordingLanguage;
    std::function<void(RecordingState)> setState;
    std::function<RecordingState()> state;
    std::function<void(std::optional<QString>)> setMeetingId;
    std::function<std::optional<QString>()> meetingId;
    std::function<void(std::optional<QString>)> setLastError;
    std::function<void(std::optional<mt::MeetingLiveSessionSnapshot>)> setLiveSnapshot;
    std::function<void(std::int64_t elapsedMs)> setElapsed;
    std::function<std::int64_t()> elapsed;
    std::function<std::optional<QString>()> inputDeviceId;
    std::function<std::optional<QString>()> outputDeviceId;
    std::function<void(const UtteranceItem&)> appendUtterance;
    // After a stop: the meeting list and the transcript are loaded again.
    std::function<void()> reloadAfterStop;
    // The post-processing operation shown (none: the panel is empty).
    std::function<void(std::shared_ptr<const mt::MeetingPostprocessSnapshot>)> setPostprocess;
    std::function<std::shared_ptr<const mt::MeetingPostprocessSnapshot>()> postprocess;
    std::function<bool()> llmCorrection;
    // Bilingual subtitles, interpretation and the languages for the next start.
    std::function<MeetingAudioSettings()> audioSettings;
    // The translation plans of live subtitles and post-processing; none: no translation here.
    std::shared_ptr<MeetingTranslationPlans> translation;
    // The devices listed by refreshInputDevices, and the choices it resets to the default.
    std::function<void(QList<MeetingAudioDevice> inputs, QList<MeetingAudioDevice> outputs)> setDevices;
    std::function<void(std::optional<QString>)> setInputDeviceId;
    std::function<void(std::optional<QString>)> setOutputDeviceId;
    // A completed post-processing: the refined transcript is loaded again.
    std::function<void()> reloadTranscript;
};

class RecordingController : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kConnectWaitMs = 20000;
    static constexpr qint64 kReadyWaitMs = 20000;
    static constexpr std::uint32_t kEndOfSpeechSilenceMs = 800;

    RecordingController(const MeetingGrpcService& gateway, std::shared_ptr<AudioEndpoint> endpoint, RecordingPorts ports);
    ~RecordingController() override;

    // None on success; otherwise the text to show.
    QCoro::Task<std::optional<QString>> startRecording(QString meetingId);
    // True when stopped or nothing needed stopping; false while another stop or failure settles.
    QCoro::Task<bool> stopRecording(bool startPostprocess = true);
    QCoro::Task<void> pauseRecording();
    QCoro::Task<void> resumeRecording();
    QCoro::Task<void> emergencyStop();
    // Speaks the translations on the output device, or stops; only while the node agent offers it.
    QCoro::Task<void> toggleInterpretation();
    // Lists the endpoint's devices; a chosen device that is gone falls back to the default.
    QCoro::Task<void> refreshInputDevices();
    QCoro::Task<void> dispose();

    // Post-processing (recording_controller_postprocess.cpp): show and follow one meeting's
    // operation, and send a control for the shown one.
    QCoro::Task<void> loadPostprocess(QString meetingId);
    QCoro::Task<void> controlPostprocess(mt::MeetingPostprocessControlType type);

    void setTranscriptHooks(std::function<void(const UtteranceItem&)> appendUtterance, std::function<void()> reloadAfterStop)
    {
        ports_.appendUtterance = std::move(appendUtterance);
        ports_.reloadAfterStop = std::move(reloadAfterStop);
    }

    void setPostprocessHook(std::function<void()> reloadTranscript) { ports_.reloadTranscript = std::move(reloadTranscript); }
    void setTranslationPlans(std::shared_ptr<MeetingTranslationPlans> plans) { ports_.translation = std::move(plans); }
    bool hasTranslationPlans() const { return ports_.translation != nullptr; }

    bool isBusy() const { return busy_; }
    bool isTerminating() const { return terminating_; }

private:
    // Start negotiation and transport (recording_transport.cpp).
    QCoro::Task<void> negotiate(QString meetingId, std::uint64_t generation, mt::MeetingLiveConfig config);
    void requireGeneration(std::uint64_t generation) const;
    const mt::MeetingLiveSessionSnapshot& requireSnapshot() const;
    void publishSnapshot();
    void acceptResponse(const mt::MeetingLiveSessionResponse& response);
    QCoro::Task<mt::MeetingLiveSessionResponse> control(mt::MeetingLiveControlType type);
    void queueLocalCandidate(const AudioEndpointIceCandidate& candidate);
    QCoro::Task<void> drainLocalCandidates();
    QCoro::Task<void> flushLocalCandidates();
    void acceptRemoteCandidate(const brivanta::facade::speech::VoiceRealtimeIceCandidate& candidate);
    QCoro::Task<void> drainRemoteCandidates();
    void startWatch(const mt::MeetingLiveSessionSnapshot& snapshot);
    void acceptEvent(const mt::MeetingLiveEvent& event);
    void onUnexpectedWatchEnd();
    void settleAuthoritativeTerminal(mt::MeetingLiveSessionState state);
    void handleTransportFailure(const QString& message, std::optional<std::uint64_t> generation = std::nullopt);
    void failTransport(std::exception_ptr error, std::optional<QString> visible = std::nullopt);
    QCoro::Task<void> settleFailure(std::exception_ptr error, std::optional<QString> visible);
    QCoro::Task<void> resetTransport(bool disposeEndpoint = false);
    QCoro::Task<void> performReset();
    QCoro::Task<void> disposeEndpointIfRequested();
    void setVisibleError(std::exception_ptr error);
    void setIdle();
    void startElapsedTimer();
    QCoro::Task<void> changeRecordingState(bool pause);
    QCoro::Task<void> startPostprocess(QString meetingId);
    void acceptPostprocess(const mt::MeetingPostprocessSnapshot& snapshot);
    void watchPostprocess(const mt::MeetingPostprocessSnapshot& snapshot);
    void cancelPostprocessWatch();
    void showPostprocess(std::shared_ptr<const mt::MeetingPostprocessSnapshot> snapshot);

    const MeetingGrpcService& gateway_;
    std::shared_ptr<AudioEndpoint> endpoint_;
    RecordingPorts ports_;
    bool busy_ = false;
    bool disposed_ = false;

    std::optional<mt::MeetingLiveSessionSnapshot> liveSnapshot_;
    std::uint64_t transportGeneration_ = 0;
    bool terminating_ = false;
    bool watchClosing_ = false;
    bool remoteDescriptionApplied_ = false;
    std::deque<AudioEndpointIceCandidate> pendingLocalCandidates_;
    QString localIceGeneration_;
    std::uint64_t localCandidateRevision_ = 0;
    std::uint64_t remoteCandidateRevision_ = 0;
    std::uint64_t acceptedEventSequence_ = 0;
    bool localDraining_ = false;
    std::deque<AudioEndpointIceCandidate> pendingRemoteCandidates_;
    bool remoteDraining_ = false;
    std::shared_ptr<OneShot<bool>> readyWaiter_;
    MeetingStream<mt::WatchMeetingLiveSessionRequest, mt::MeetingLiveEvent> watch_;
    std::shared_ptr<OneShot<Unit>> resetInFlight_;
    bool endpointDisposeRequested_ = false;
    Timer elapsedTimer_;
    std::optional<qint64> runningSinceMs_;
    MeetingStream<mt::WatchMeetingPostprocessRequest, mt::MeetingPostprocessEvent> postprocessWatch_;
    // Events of a cancelled watch that are still queued are told apart by this number.
    std::uint64_t postprocessWatchGeneration_ = 0;
    std::int64_t accumulatedElapsedMs_ = 0;
};

} // namespace tolvane
