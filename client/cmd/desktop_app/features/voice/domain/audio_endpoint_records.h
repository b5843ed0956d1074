#pragma once

// The plain records of the WebRTC audio endpoint: devices and their topology, what an open asks
// for, the candidates it produces, the processing and binding evidence it proves, and its
// failures. Shared by the voice session, the device controller and the meeting recorder.

#include "core/utils/app_errors.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace tolvane {

enum class AudioEndpointDeviceKind { input, output };
enum class AudioEndpointFeatureState { enabled, disabled, unavailable };
enum class AudioEndpointDuplexMode { half, full };
enum class AudioEndpointConnectionState { connecting, connected, disconnected, failed, closed };
enum class AudioEndpointFailureKind {
    deviceRemoved,
    deviceUnavailable,
    negotiationMismatch,
    permissionDenied,
    processingUnavailable,
    trackMismatch,
    internal,
};

QString audioEndpointFailureKindName(AudioEndpointFailureKind kind);

struct AudioEndpointDevice {
    QString deviceId;
    QString label;
    AudioEndpointDeviceKind kind = AudioEndpointDeviceKind::input;
    bool systemDefault = false;
    std::vector<int> sampleRatesHz;   // empty or one value
    int maximumChannels = 0;          // 0 until a live track reports it

    bool operator==(const AudioEndpointDevice&) const = default;
};

struct AudioEndpointTopology {
    std::int64_t generation = 0;
    std::vector<AudioEndpointDevice> devices;
};

struct AudioEndpointIceServer {
    std::vector<QString> urls;
    QString username;
    QString credential;
};

struct AudioEndpointOpenRequest {
    QString remoteOffer;
    std::vector<AudioEndpointIceServer> iceServers;
    std::optional<QString> inputDeviceId;
    std::optional<QString> outputDeviceId;
};

struct AudioEndpointIceCandidate {
    QString candidate;
    QString sdpMid;
    int sdpMLineIndex = 0;
    bool endOfCandidates = false;

    bool operator==(const AudioEndpointIceCandidate&) const = default;
};

struct AudioEndpointProcessingEvidence {
    AudioEndpointFeatureState acousticEchoCancellation = AudioEndpointFeatureState::unavailable;
    AudioEndpointFeatureState noiseSuppression = AudioEndpointFeatureState::unavailable;
    AudioEndpointFeatureState automaticGainControl = AudioEndpointFeatureState::unavailable;
    AudioEndpointFeatureState discontinuousTransmission = AudioEndpointFeatureState::unavailable;
    AudioEndpointFeatureState inBandFec = AudioEndpointFeatureState::unavailable;

    bool operator==(const AudioEndpointProcessingEvidence&) const = default;
};

struct AudioEndpointEvidence {
    std::int64_t topologyGeneration = 0;
    std::vector<AudioEndpointDevice> devices;
    QString captureDeviceId;
    QString outputDeviceId;
    QString captureTrackId;
    QString captureMid;
    QString outputTrackId;
    QString outputMid;
    AudioEndpointProcessingEvidence processing;
    AudioEndpointDuplexMode duplexMode = AudioEndpointDuplexMode::half;
};

// Text form "AudioEndpointException(AudioEndpointFailureKind.trackMismatch, message)".
class AudioEndpointException : public AppError {
public:
    AudioEndpointException(AudioEndpointFailureKind kind, const QString& message);
    AudioEndpointFailureKind kind() const { return m_kind; }
    QString detail() const { return m_detail; }

private:
    AudioEndpointFailureKind m_kind;
    QString m_detail;
};

// The only device of that kind marked as the system default; none for zero or several.
std::optional<AudioEndpointDevice> uniqueSystemDefaultAudioDevice(
    const std::vector<AudioEndpointDevice>& devices, AudioEndpointDeviceKind kind);

} // namespace tolvane
