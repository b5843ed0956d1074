#pragma once

// What the audio endpoint reads out of an SDP text: the Opus codec line, the Opus options in
// force, the media sections' ids and track ids, and the shape of a cloud audio offer.

#include "features/voice/domain/audio_endpoint_records.h"

#include <QString>

#include <optional>

namespace tolvane {

// "opus/48000/2" anywhere, ignoring case.
bool sdpNegotiatesOpusStereo(const QString& sdp);
// The payload type of the first "a=rtpmap:<pt> opus/48000/2" line.
std::optional<int> sdpOpusPayloadType(const QString& sdp);
// The "a=mid:" of the media section at that index; empty when none.
QString sdpMid(const QString& sdp, int mediaIndex);
// The track of the section's "a=msid:<stream> <track>", else its mid.
QString sdpTrackId(const QString& sdp, int mediaIndex);
// One media section, an audio one, offering Opus 48 kHz stereo.
bool isCloudAudioSdp(const QString& sdp);

struct AudioCaptureSettings {
    std::optional<bool> echoCancellation;
    std::optional<bool> noiseSuppression;
    std::optional<bool> autoGainControl;
    QString deviceId;
    int sampleRate = 0;
    int channelCount = 0;
};

// From the capture settings and the negotiated SDP ("usedtx=1", "useinbandfec=1"); the three
// processing features become unavailable when the platform could not be asked, disabled when its
// voice processing is off or bypassed.
AudioEndpointProcessingEvidence observeAudioProcessing(const AudioCaptureSettings& settings, const QString& sdp,
    std::optional<bool> voiceProcessingEnabled, std::optional<bool> voiceProcessingBypassed);

} // namespace tolvane
