#pragma once

// An audio endpoint without audio, for the voice session's tests: `open` answers at once with an
// Opus answer and, unless told otherwise, then (on the next event-loop turn) produces one
// candidate and the end marker, reports connected and completes the ready evidence for the
// current topology. Tests can also drive each of these by hand and make calls fail.
//
//   InMemoryAudioEndpoint endpoint;                    // devices "default" in and out
//   endpoint.autoConnect = false;
//   ... open ...
//   endpoint.emitCandidate({"candidate:1 1 udp 1 127.0.0.1 5000 typ host", "0", 0, false});
//   endpoint.reportConnection(AudioEndpointConnectionState::failed);
//
// Cloud mode: `createCloudOffer` answers with `cloudOfferSdp`, `applyCloudAnswer` connects as
// `open` does; every cloud call is recorded and each can be made to fail. The microphone counts
// as sent (`cloudCaptureOn`) only after enableCloudCapture and while not paused.

#include "features/voice/media/audio_endpoint.h"

#include <optional>
#include <vector>

namespace tolvane::test {

class InMemoryAudioEndpoint : public AudioEndpoint {
public:
    InMemoryAudioEndpoint();

    QCoro::Task<AudioEndpointConnection> open(AudioEndpointOpenRequest request, AudioEndpointCallbacks callbacks) override;
    QCoro::Task<void> close() override;
    void dispose() override {}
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

    // Driving by hand.
    void emitCandidate(const AudioEndpointIceCandidate& candidate);
    void reportConnection(AudioEndpointConnectionState state);
    void completeReady();
    // A device change: a new topology generation, the signal, and the open's callback.
    void changeDevices(std::vector<AudioEndpointDevice> devices);

    bool autoConnect = true;
    std::optional<AudioEndpointException> openFailure;
    std::optional<AudioEndpointException> muteFailure;
    std::optional<AudioEndpointException> listingFailure;   // thrown by enumerateDevices
    QString answerSdp = QStringLiteral("v=0\r\na=rtpmap:111 opus/48000/2\r\na=fmtp:111 useinbandfec=1;usedtx=1\r\n");

    QString cloudOfferSdp = QStringLiteral("v=0\r\nm=audio 9 UDP/TLS/RTP/SAVPF 111\r\na=rtpmap:111 opus/48000/2\r\n");
    std::optional<AudioEndpointException> cloudCaptureFailure;

    std::vector<AudioEndpointDevice> devices;
    std::vector<AudioEndpointOpenRequest> opens;
    std::vector<AudioEndpointIceCandidate> remoteCandidates;
    std::vector<bool> mutes;
    std::vector<QString> outputs;
    int closes = 0;
    std::vector<AudioEndpointCloudOpenRequest> cloudOffers;
    std::vector<QString> cloudAnswers;
    std::vector<AudioEndpointCloudReady> cloudCaptureEnables;
    // Each pause (false) and resume (true) after enabling.
    std::vector<bool> cloudCaptureChanges;
    bool cloudCaptureOn = false;

private:
    void connectLater();

    AudioEndpointCallbacks callbacks_;
    std::shared_ptr<OneShot<AudioEndpointEvidence>> ready_;
    std::int64_t generation_ = 0;
    int openId_ = 0;
};

} // namespace tolvane::test
