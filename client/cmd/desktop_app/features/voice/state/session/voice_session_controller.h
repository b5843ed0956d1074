#pragma once

// Owns the one realtime voice session of the app: the node agent creates it and offers WebRTC,
// the desktop answers through the audio endpoint, trades ICE candidates over unary calls,
// reports when its microphone and speaker are really bound, and follows the session's numbered
// events. Every reply and event is validated before it changes the state; every step is tied to
// the start (epoch) that issued it and dropped once a newer start or a close happened; every
// inconsistency closes the session with a reason that becomes the state's error.
//
//   auto& voice = container.read(voiceSessionProvider);
//   co_await voice.start(true, projectId, VOICE_REALTIME_PURPOSE_ASR, threadId);  // three refusals throw
//   if (voice.state().ready()) ...                 // otherwise state().error says why
//   co_await voice.close();                        // orderly: phase closed
//
// A cloud start prepares the session on the node agent, asks the user to consent to the cloud
// model's terms, authorises, offers WebRTC itself and opens the microphone only once the node
// agent reports the cloud route READY. In half duplex every answer pauses the microphone until
// resumeCloudListening().
//
//   co_await voice.startCloud(askUser, scope, modelId, projectId, providerId, threadId);

#include "features/voice/data/session/voice_session_gateway.h"
#include "features/voice/domain/async/serial_chain.h"
#include "features/voice/media/audio_endpoint.h"
#include "features/voice/state/device/voice_device_controller.h"
#include "features/voice/state/session/voice_cloud_handshake.h"
#include "features/voice/state/session/voice_local_ice_sequence.h"
#include "features/voice/state/session/voice_session_state.h"

#include "features/speech/data/cloud/voice_realtime_cloud_grpc_service.h"

#include "core/services/capability_routing_scope.h"
#include "core/state/notifier.h"

#include "brivanta/facade/speech/speech_routing.pb.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace tolvane {

struct VoiceSessionDependencies {
    std::shared_ptr<VoiceSessionGateway> gateway;
    std::shared_ptr<AudioEndpoint> endpoint;
    std::shared_ptr<VoiceDeviceController> devices;
    std::function<QCoro::Task<brivanta::facade::speech::SpeechRoutingPolicy>()> loadPolicy;
    // Audio consent for the feature "voice"; false when the store fails.
    std::function<QCoro::Task<bool>()> voiceConsentAccepted;
    std::function<std::optional<CapabilityRoutingScope>()> currentScope;
    std::function<std::string()> requestIds;
    // Cloud voice: the node agent's cloud calls and the chat now current (none without one).
    std::shared_ptr<const VoiceRealtimeCloudGrpcService> cloud;
    std::function<std::optional<VoiceCloudWorkspace>()> currentWorkspace;
};

class VoiceSessionController : public Notifier<VoiceSessionState> {
public:
    explicit VoiceSessionController(VoiceSessionDependencies dependencies);
    ~VoiceSessionController() override;

    // Completes when the session is ready, or the attempt was dropped or failed (then the state's
    // error says why). Throws StateError only for the three refusals: disposed, no (or a changed)
    // scope, no voice consent.
    QCoro::Task<void> start(bool continuousListening, QString projectId,
        brivanta::facade::speech::VoiceRealtimePurpose purpose, QString threadId,
        std::optional<CapabilityRoutingScope> expectedScope = std::nullopt);
    // Returns once the microphone goes to the cloud, or when the start was superseded or the
    // user declined (a DECLINE is sent, then a quiet close); throws otherwise, after closing.
    QCoro::Task<void> startCloud(CloudVoiceConsent consent, CapabilityRoutingScope scope, QString modelId,
        QString projectId, QString providerId, QString threadId);
    // After an answer in half duplex: the user lets the microphone go to the cloud again.
    QCoro::Task<void> resumeCloudListening();
    // The current chat changed: a cloud session of another chat is closed.
    void workspaceChanged();

    // No reason: an orderly close (phase closed); a reason: phase failed with it as error. A
    // second call while one runs joins it. Never fails.
    QCoro::Task<void> close(std::exception_ptr reason = nullptr);

    // The actions on the running session; each throws to its caller and closes nothing.
    QCoro::Task<void> startIdentityEnrollmentInput(QString operationId);
    QCoro::Task<void> cancelRun();
    QCoro::Task<void> stopPlayback();

    // The routing scope changed: a running session of another scope is closed.
    void scopeChanged(const std::optional<CapabilityRoutingScope>& scope);
    void dispose();

private:
    struct Life {
        bool destroyed = false;
    };
    using Snapshot = brivanta::facade::speech::VoiceRealtimeSessionSnapshot;

    bool stale(const std::shared_ptr<Life>& life, int epoch) const
    {
        return life->destroyed || disposed_ || epoch != epoch_;
    }
    bool creatingOrBusy() const;
    // What both starts do after their own checks: consent, then waiting out a close still running
    // and closing the previous session. The new epoch, or none when the start is dropped quietly
    // (the controller may be gone then).
    QCoro::Task<std::optional<int>> beginStart(const char* consentRefused);
    void publish(const std::function<void(VoiceSessionState&)>& change);
    void closeLater(std::exception_ptr reason);
    void closeLater(const QString& reason);

    QCoro::Task<void> create(int epoch, bool continuousListening, QString projectId,
        brivanta::facade::speech::VoiceRealtimePurpose purpose, QString threadId);
    QCoro::Task<void> runCreation(int epoch, brivanta::facade::speech::VoiceRealtimeSessionConfig config);
    QCoro::Task<void> closeCreated(Snapshot snapshot);
    QCoro::Task<void> reportFailure(int epoch, std::exception_ptr error);
    QCoro::Task<void> closeProcedure(std::exception_ptr reason);
    QCoro::Task<void> sendControl(int epoch, brivanta::facade::speech::ControlVoiceRealtimeSessionRequest command,
        std::function<bool()> stillWanted);
    QCoro::Task<void> queueMute(int epoch, bool muted, std::string outputTurnId);

    // Snapshots and events (voice_session_events.cpp).
    void applySnapshot(const Snapshot& snapshot, int epoch);
    void acceptEvent(int epoch, const brivanta::facade::speech::VoiceRealtimeSessionEvent& event);
    void acceptPayload(int epoch, const brivanta::facade::speech::VoiceRealtimeSessionEvent& event);
    void acceptFinal(const brivanta::facade::speech::VoiceRealtimeFinalTranscript& final);
    void reactToOutput(int epoch, const brivanta::facade::speech::VoiceRealtimeOutputEvent& output);
    void acceptCloudEvent(int epoch, const brivanta::facade::speech::VoiceRealtimeSessionEvent& event);
    void startWatch(int epoch);

    // Cloud voice: the start (voice_session_cloud.cpp), capture and closing (voice_session_cloud_capture.cpp).
    bool cloudCurrent(const std::shared_ptr<Life>& life, int epoch) const;
    QCoro::Task<void> runCloudStart(int epoch, CloudVoiceConsent consent, CapabilityRoutingScope scope,
        std::string modelId, std::string providerId);
    QCoro::Task<void> declineCloud(int epoch, CapabilityRoutingScope scope);
    QCoro::Task<AudioEndpointEvidence> connectCloud(int epoch, CapabilityRoutingScope scope,
        brivanta::facade::speech::VoiceCloudGrantReference grant, AudioEndpointCloudBinding binding);
    void checkCloudSnapshotKept(const Snapshot& snapshot) const;
    void activateCloudCapture(int epoch);
    QCoro::Task<void> queueCloudCapture(int epoch, std::string outputTurnId, bool enabled);
    void onCloudDeviceChange(int epoch);

    // Negotiation (voice_session_negotiation.cpp).
    void acceptLocalCandidate(int epoch, const AudioEndpointIceCandidate& candidate);
    void flushLocalCandidates(int epoch);
    void acceptRemoteCandidate(int epoch, const brivanta::facade::speech::VoiceRealtimeIceCandidate& candidate);
    void acceptEndpointState(int epoch, AudioEndpointConnectionState connection);
    // The endpoint is opened on the devices the voice settings fix, when they fix any.
    void pinVoiceDevices(std::optional<QString>& input, std::optional<QString>& output) const;
    // Hands the endpoint's connection states of `epoch` on while the controller lives.
    std::function<void(AudioEndpointConnectionState)> followEndpointState(std::shared_ptr<Life> life, int epoch);
    void acceptDeviceState();

    VoiceSessionDependencies deps_;
    std::shared_ptr<Life> life_ = std::make_shared<Life>();
    int epoch_ = 0;
    bool disposed_ = false;
    bool closing_ = false;
    std::shared_ptr<OneShot<Unit>> pendingClose_;
    std::optional<CapabilityRoutingScope> expectedScope_;
    std::optional<Snapshot> currentSnapshot_;
    std::string offerGeneration_;
    std::optional<VoiceLocalIceSequence> localIceSequence_;
    std::deque<AudioEndpointIceCandidate> pendingLocalCandidates_;
    std::uint64_t localCandidateSequence_ = 0;
    std::uint64_t lastRemoteCandidateRevision_ = 0;
    bool remoteCandidatesEnded_ = false;
    bool answerSubmitted_ = false;
    std::map<std::string, std::string> acceptedFinals_;
    VoiceCloudEvents cloudEvents_;
    std::string playingOutputTurnId_;
    std::string stoppedOutputTurnId_;
    std::unique_ptr<SerialChain> mutationQueue_ = std::make_unique<SerialChain>();
    std::unique_ptr<SerialChain> remoteCandidateQueue_ = std::make_unique<SerialChain>();
    std::unique_ptr<SerialChain> playbackQueue_ = std::make_unique<SerialChain>();
    std::shared_ptr<CloudVoiceHandshake> cloudHandshake_;
    std::optional<VoiceCloudWorkspace> cloudWorkspace_;
    std::shared_ptr<OneShot<Unit>> cloudActivation_;
    std::unique_ptr<SerialChain> cloudCaptureQueue_ = std::make_unique<SerialChain>();
    SpeechStreamPtr watch_;
    QMetaObject::Connection deviceListener_;
    QMetaObject::Connection lifecycleListener_;
};

} // namespace tolvane
