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

#ifndef Q_MOC_RUN
#include "core/async/one_shot.h"
#endif
#include "features/voice/media/audio_endpoint_records.h"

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

signals:
    // One per device change, with the new generation.
    void topologyChanged(const tolvane::AudioEndpointTopology& topology);
    // Re-enumeration after a device change failed.
    void topologyFailed(std::exception_ptr error);
};

} // namespace tolvane
