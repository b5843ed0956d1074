/*
 * Turns endpoint failures into application errors and picks a default device from a list. An
 * exception's kind and message go through endpointError, which builds the logged text and, for one
 * kind, the text a screen may show.
 */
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
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return QStringLiteral("internal");
}

namespace {

// The log gets the endpoint's own words; a screen may name a missing device, which is what the
// user can act on, in the tables' words.
AppError endpointError(AudioEndpointFailureKind kind, const QString& message)
{
    // The two-argument arg() fills both places in one pass, so a "%1" inside the message stays as
    // it is.
    const QString logged = QStringLiteral("AudioEndpointException(AudioEndpointFailureKind.%1, %2)")
                               .arg(audioEndpointFailureKindName(kind), message);
    if (kind == AudioEndpointFailureKind::deviceUnavailable) {
        return AppError(logged, ErrorShownText{QStringLiteral("voice.audio_device_unavailable"),
                                               QStringLiteral("本机音频输入或输出设备不可用"), {}});
    }
    // Other kinds, deviceRemoved included, pass on no shown text.
    return AppError(logged);
}

}  // namespace

// The base holds the prefixed text, while detail() gives back the message exactly as passed in.
AudioEndpointException::AudioEndpointException(AudioEndpointFailureKind kind, const QString& message)
    : AppError(endpointError(kind, message)), m_kind(kind), m_detail(message)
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
        // A second match ends the scan, since taking the first would make the result depend on
        // list order.
        if (found) {
            return std::nullopt;
        }
        found = device;
    }
    return found;
}

} // namespace tolvane
