#include "features/voice/domain/audio_endpoint_records.h"

namespace tolvane {

QString audioEndpointFailureKindName(AudioEndpointFailureKind kind)
{
    switch (kind) {
    case AudioEndpointFailureKind::deviceRemoved: return QStringLiteral("deviceRemoved");
    case AudioEndpointFailureKind::deviceUnavailable: return QStringLiteral("deviceUnavailable");
    case AudioEndpointFailureKind::negotiationMismatch: return QStringLiteral("negotiationMismatch");
    case AudioEndpointFailureKind::permissionDenied: return QStringLiteral("permissionDenied");
    case AudioEndpointFailureKind::processingUnavailable: return QStringLiteral("processingUnavailable");
    case AudioEndpointFailureKind::trackMismatch: return QStringLiteral("trackMismatch");
    case AudioEndpointFailureKind::internal: return QStringLiteral("internal");
    }
    return QStringLiteral("internal");
}

AudioEndpointException::AudioEndpointException(AudioEndpointFailureKind kind, const QString& message)
    : AppError(QStringLiteral("AudioEndpointException(AudioEndpointFailureKind.%1, %2)")
                   .arg(audioEndpointFailureKindName(kind), message)),
      m_kind(kind), m_detail(message)
{
}

std::optional<AudioEndpointDevice> uniqueSystemDefaultAudioDevice(
    const std::vector<AudioEndpointDevice>& devices, AudioEndpointDeviceKind kind)
{
    std::optional<AudioEndpointDevice> found;
    for (const auto& device : devices) {
        if (device.kind != kind || !device.systemDefault) {
            continue;
        }
        if (found) {
            return std::nullopt;
        }
        found = device;
    }
    return found;
}

} // namespace tolvane
