#pragma once

// The app's audio endpoint before voice is used: it makes the media module's webrtcbin endpoint
// the first time a session opens, devices are listed or output is chosen, after the platform's
// media stack has started (on a worker). Closing or disposing an endpoint that was never made
// loads nothing.
//
//   auto endpoint = std::make_shared<LazyAudioEndpoint>(platform, hub);
//   auto connection = co_await endpoint->open(request, callbacks);    // loads on first use

#include "features/voice/media/audio_device_change_hub.h"
#include "features/voice/media/audio_endpoint.h"
#include "features/voice/media/loading/lazy_platform_audio.h"

#include <memory>

namespace tolvane {

class LazyAudioEndpoint final : public AudioEndpoint {
    Q_OBJECT
public:
    LazyAudioEndpoint(std::shared_ptr<LazyPlatformAudio> platform, std::shared_ptr<AudioDeviceChangeHub> hub);
    ~LazyAudioEndpoint() override;

    QCoro::Task<AudioEndpointConnection> open(AudioEndpointOpenRequest request, AudioEndpointCallbacks callbacks) override;
    QCoro::Task<void> close() override;
    void dispose() override;
    QCoro::Task<void> addRemoteCandidate(AudioEndpointIceCandidate candidate) override;
    QCoro::Task<std::vector<AudioEndpointDevice>> enumerateDevices() override;
    QCoro::Task<AudioEndpointTopology> observeTopology() override;
    QCoro::Task<void> selectAudioOutput(QString deviceId) override;
    QCoro::Task<void> setPlaybackMuted(bool muted) override;
    QCoro::Task<AudioEndpointCloudOffer> createCloudOffer(AudioEndpointCloudOpenRequest request,
        AudioEndpointCallbacks callbacks) override;
    QCoro::Task<AudioEndpointConnection> applyCloudAnswer(AudioEndpointCloudBinding binding, QString answerSdp) override;
    QCoro::Task<void> enableCloudCapture(AudioEndpointCloudReady ready) override;
    QCoro::Task<void> setCloudCaptureEnabled(AudioEndpointCloudBinding binding, bool enabled) override;

    // The module's endpoint once made; none before the first use.
    AudioEndpoint* loaded() const { return endpoint_.get(); }

private:
    QCoro::Task<AudioEndpoint*> endpoint();

    std::shared_ptr<LazyPlatformAudio> platform_;
    std::shared_ptr<AudioDeviceChangeHub> hub_;
    std::shared_ptr<AudioEndpoint> endpoint_;
    bool disposed_ = false;
};

} // namespace tolvane
