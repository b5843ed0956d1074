#include "features/voice/media/webrtc/webrtc_sdp_facts.h"

#include <QRegularExpression>
#include <QStringList>

namespace tolvane {

namespace {

QStringList lines(const QString& sdp)
{
    static const QRegularExpression ends(QStringLiteral("\r?\n"));
    return sdp.split(ends, Qt::SkipEmptyParts);
}

// The lines of the media section at that index (from its "m=" line to the next).
QStringList section(const QString& sdp, int mediaIndex)
{
    QStringList result;
    int index = -1;
    for (const QString& line : lines(sdp)) {
        if (line.startsWith(QStringLiteral("m="))) {
            ++index;
        }
        if (index == mediaIndex) {
            result.push_back(line);
        } else if (index > mediaIndex) {
            break;
        }
    }
    return result;
}

AudioEndpointFeatureState flag(const std::optional<bool>& value)
{
    if (!value) {
        return AudioEndpointFeatureState::unavailable;
    }
    return *value ? AudioEndpointFeatureState::enabled : AudioEndpointFeatureState::disabled;
}

} // namespace

bool sdpNegotiatesOpusStereo(const QString& sdp)
{
    return sdp.contains(QStringLiteral("opus/48000/2"), Qt::CaseInsensitive);
}

std::optional<int> sdpOpusPayloadType(const QString& sdp)
{
    static const QRegularExpression rtpmap(QStringLiteral("^a=rtpmap:(\\d+) opus/48000/2"),
        QRegularExpression::CaseInsensitiveOption);
    for (const QString& line : lines(sdp)) {
        const auto match = rtpmap.match(line);
        if (match.hasMatch()) {
            return match.captured(1).toInt();
        }
    }
    return std::nullopt;
}

QString sdpMid(const QString& sdp, int mediaIndex)
{
    for (const QString& line : section(sdp, mediaIndex)) {
        if (line.startsWith(QStringLiteral("a=mid:"))) {
            return line.mid(6).trimmed();
        }
    }
    return {};
}

QString sdpTrackId(const QString& sdp, int mediaIndex)
{
    for (const QString& line : section(sdp, mediaIndex)) {
        if (line.startsWith(QStringLiteral("a=msid:"))) {
            const QStringList parts = line.mid(7).trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (parts.size() >= 2) {
                return parts[1];
            }
        }
    }
    return sdpMid(sdp, mediaIndex);
}

bool isCloudAudioSdp(const QString& sdp)
{
    int media = 0;
    bool audio = false;
    for (const QString& line : lines(sdp)) {
        if (line.startsWith(QStringLiteral("m="))) {
            ++media;
            audio = line.startsWith(QStringLiteral("m=audio "));
        }
    }
    return media == 1 && audio && sdpNegotiatesOpusStereo(sdp);
}

AudioEndpointProcessingEvidence observeAudioProcessing(const AudioCaptureSettings& settings, const QString& sdp,
    std::optional<bool> voiceProcessingEnabled, std::optional<bool> voiceProcessingBypassed)
{
    AudioEndpointProcessingEvidence evidence;
    evidence.acousticEchoCancellation = flag(settings.echoCancellation);
    evidence.noiseSuppression = flag(settings.noiseSuppression);
    evidence.automaticGainControl = flag(settings.autoGainControl);
    if (!voiceProcessingEnabled || !voiceProcessingBypassed) {
        evidence.acousticEchoCancellation = evidence.noiseSuppression = evidence.automaticGainControl =
            AudioEndpointFeatureState::unavailable;
    } else if (!*voiceProcessingEnabled || *voiceProcessingBypassed) {
        evidence.acousticEchoCancellation = evidence.noiseSuppression = evidence.automaticGainControl =
            AudioEndpointFeatureState::disabled;
    }
    const QString lower = sdp.toLower();
    evidence.discontinuousTransmission = lower.contains(QStringLiteral("usedtx=1"))
        ? AudioEndpointFeatureState::enabled
        : AudioEndpointFeatureState::unavailable;
    evidence.inBandFec = lower.contains(QStringLiteral("useinbandfec=1")) ? AudioEndpointFeatureState::enabled
                                                                          : AudioEndpointFeatureState::unavailable;
    return evidence;
}

} // namespace tolvane
