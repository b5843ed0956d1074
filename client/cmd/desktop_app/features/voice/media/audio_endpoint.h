#pragma once

// The one WebRTC audio transport of the app: a microphone track, a peer connection and the remote
// playback track, plus the device topology with its process-wide generation. The voice session
// answers the node agent's offer through it; the meeting recorder makes its own instance. It
// never retries: every failure is reported and the caller closes and may open again.
//
//   auto connection = co_await endpoint.open(request, callbacks);     // AudioEndpointException
//   sendAnswer(connection.answerSdp);
//   AudioEndpointEvidence evidence = co_await connection.ready->wait();
//   co_await endpoint.setPlaybackMuted(true);
//   co_await endpoint.close();                                         // never fails
//
// A cloud connection runs the other way round: the endpoint offers, the node agent passes the
// cloud's answer back, and the microphone is sent only from enableCloudCapture on.
//
//   auto offer = co_await endpoint.createCloudOffer({binding, inputId, outputId}, callbacks);
//   auto connection = co_await endpoint.applyCloudAnswer(binding, answerSdp);
//   co_await endpoint.enableCloudCapture({binding, revision});
//   co_await endpoint.setCloudCaptureEnabled(binding, false);           // half duplex pause

#ifndef Q_MOC_RUN
#include "core/async/one_shot.h"
#endif
#include "features/voice/domain/audio_endpoint_cloud_records.h"
#include "features/voice/domain/audio_endpoint_records.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace tolvane {

struct AudioEndpointConnection {
    QString answerSdp;
    std::shared_ptr<OneShot<AudioEndpointEvidence>> ready;
    AudioEndpointProcessingEvidence processing;
};

// What an open reports back, on the UI thread, for as long as that open is the current one.
struct AudioEndpointCallbacks {
    std::function<void(AudioEndpointConnectionState)> onConnectionState;
    std::function<void()> onTopologyChanged;
    std::function<void(const AudioEndpointIceCandidate&)> onLocalCandidate;
};

class AudioEndpoint : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Closes any previous connection, captures the microphone and answers `remoteOffer`.
    virtual QCoro::Task<AudioEndpointConnection> open(AudioEndpointOpenRequest request,
        AudioEndpointCallbacks callbacks) = 0;
    // Ends the current connection; idempotent, never fails.
    virtual QCoro::Task<void> close() = 0;
    // close(), then stops following device changes.
    virtual void dispose() = 0;
    virtual QCoro::Task<void> addRemoteCandidate(AudioEndpointIceCandidate candidate) = 0;
    // The platform's audio devices; the topology is left alone.
    virtual QCoro::Task<std::vector<AudioEndpointDevice>> enumerateDevices() = 0;
    // The current topology, enumerating first when none is known.
    virtual QCoro::Task<AudioEndpointTopology> observeTopology() = 0;
    virtual QCoro::Task<void> selectAudioOutput(QString deviceId) = 0;
    virtual QCoro::Task<void> setPlaybackMuted(bool muted) = 0;

    // Closes any previous connection and offers for the cloud (candidates inside, nothing sent).
    virtual QCoro::Task<AudioEndpointCloudOffer> createCloudOffer(AudioEndpointCloudOpenRequest request,
        AudioEndpointCallbacks callbacks) = 0;
    virtual QCoro::Task<AudioEndpointConnection> applyCloudAnswer(AudioEndpointCloudBinding binding,
        QString answerSdp) = 0;
    // Opens the microphone once, for the session revision that allowed it.
    virtual QCoro::Task<void> enableCloudCapture(AudioEndpointCloudReady ready) = 0;
    virtual QCoro::Task<void> setCloudCaptureEnabled(AudioEndpointCloudBinding binding, bool enabled) = 0;

signals:
    // One per device change, with the new generation.
    void topologyChanged(const tolvane::AudioEndpointTopology& topology);
    // Re-enumeration after a device change failed.
    void topologyFailed(std::exception_ptr error);
};

} // namespace tolvane
