#pragma once

// The WebRTC audio endpoint on GStreamer's webrtcbin. Capture: the sound server's source, 48 kHz
// mono, webrtcdsp (echo cancellation, noise suppression, gain control), a valve, Opus with DTX
// and in-band FEC, RTP. Playback: the remote track decoded into webrtcechoprobe (webrtcdsp's echo
// reference) and a volume element to the sound server's sink. It answers the node agent's offer;
// every GStreamer callback is handed to the UI thread and dropped once the open it belongs to is
// superseded or closed. SDP, ICE credentials and transcripts are never logged.
//
//   AppWebRtcAudioEndpoint endpoint(platform, hub);
//   auto connection = co_await endpoint.open(request, callbacks);

#include "features/voice/media/audio_device_change_hub.h"
#include "features/voice/domain/audio_endpoint_cloud_records.h"
#include "features/voice/media/audio_endpoint.h"
#include "features/voice/media/audio_endpoint_playback.h"
#include "features/voice/media/webrtc/webrtc_sdp_facts.h"

#include "core/platform/audio/platform_audio.h"

#include <memory>
#include <optional>
#include <vector>

typedef struct _GstElement GstElement;

namespace tolvane {

// Initialises GStreamer with the endpoint's debug silence and loads the pipeline's plug-ins.
// Blocks (the registry, the plug-in libraries): App calls it on a worker before the first endpoint.
void initializeWebRtcAudio();

struct AppWebRtcAudioEndpointOptions {
    // The addresses ICE gathers on; empty: every address of the machine. Tests name 127.0.0.1.
    std::vector<QString> iceLocalAddresses;
};

class AppWebRtcAudioEndpoint final : public AudioEndpoint {
    Q_OBJECT
public:
    AppWebRtcAudioEndpoint(std::shared_ptr<PlatformAudio> platform, std::shared_ptr<AudioDeviceChangeHub> hub,
        AppWebRtcAudioEndpointOptions options = {});
    ~AppWebRtcAudioEndpoint() override;

    QCoro::Task<AudioEndpointConnection> open(AudioEndpointOpenRequest request, AudioEndpointCallbacks callbacks) override;
    QCoro::Task<void> close() override;
    void dispose() override;
    QCoro::Task<void> addRemoteCandidate(AudioEndpointIceCandidate candidate) override;
    QCoro::Task<std::vector<AudioEndpointDevice>> enumerateDevices() override;
    QCoro::Task<AudioEndpointTopology> observeTopology() override;
    QCoro::Task<void> selectAudioOutput(QString deviceId) override;
    QCoro::Task<void> setPlaybackMuted(bool muted) override;

    // Cloud mode: the endpoint offers (candidates inside, nothing sent), applies the cloud's
    // answer, and sends the microphone only from enableCloudCapture on, pausable afterwards.
    QCoro::Task<AudioEndpointCloudOffer> createCloudOffer(AudioEndpointCloudOpenRequest request,
        AudioEndpointCallbacks callbacks) override;
    QCoro::Task<AudioEndpointConnection> applyCloudAnswer(AudioEndpointCloudBinding binding, QString answerSdp) override;
    QCoro::Task<void> enableCloudCapture(AudioEndpointCloudReady ready) override;
    QCoro::Task<void> setCloudCaptureEnabled(AudioEndpointCloudBinding binding, bool enabled) override;

    // For tests: the elements of the current open (none without one).
    GstElement* webrtcElement() const;
    GstElement* volumeElement() const;
    GstElement* valveElement() const;

    struct Pipeline;
    struct CloudState;

private:
    friend struct Pipeline;

    void requireGeneration(int generation) const;
    QCoro::Task<AudioEndpointConnection> openEndpoint(int generation, AudioEndpointOpenRequest request, bool cloud);
    QCoro::Task<QString> makeCloudOffer(int generation, const CloudState* expected);
    void requireCloud(const CloudState* expected, const AudioEndpointCloudBinding& binding) const;
    void buildPipeline(int generation, const AudioEndpointOpenRequest& request, int opusPayloadType, bool captureClosed);
    void teardown();
    void nextTopologyGeneration();
    void applyTrackSettings(const QString& deviceId, AudioEndpointDeviceKind kind, int sampleRate, int channels);
    void emitEndMarker();

    // Handed to the UI thread by the pipeline's callbacks.
    void onLocalCandidate(int generation, unsigned mline, const QString& candidate);
    void onGatheringComplete(int generation);
    void onConnectionState(int generation, int state);
    void onRemoteTrack(int generation);
    void onPipelineError(int generation, const QString& domain, int code);
    void completeEvidence(int generation);
    void failPendingReady(std::exception_ptr failure);
    QCoro::Task<void> devicesChanged();

    std::shared_ptr<PlatformAudio> platform_;
    std::shared_ptr<AudioDeviceChangeHub> hub_;
    AppWebRtcAudioEndpointOptions options_;
    std::function<void()> unsubscribeDeviceChange_;
    int generation_ = 0;
    std::unique_ptr<Pipeline> pipeline_;
    std::shared_ptr<CloudState> cloud_;
    AudioEndpointCallbacks callbacks_;
    std::shared_ptr<OneShot<AudioEndpointEvidence>> ready_;
    bool readyExposed_ = false;
    std::exception_ptr heldReadyFailure_;
    QString inputDeviceId_;
    QString outputDeviceId_;
    QString remoteSdp_;
    QString localSdp_;
    bool endMarkerSent_ = false;
    bool connected_ = false;
    bool remoteTrack_ = false;
    AudioEndpointPlayback playback_;
    AudioCaptureSettings captureSettings_;
    std::optional<bool> voiceProcessingEnabled_;
    std::optional<bool> voiceProcessingBypassed_;
    std::int64_t topologyGeneration_ = 0;
    std::vector<AudioEndpointDevice> devices_;
    bool disposed_ = false;
};

} // namespace tolvane
