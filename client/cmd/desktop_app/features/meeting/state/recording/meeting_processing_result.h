#pragma once

// The audio processing the app's endpoint proved, as the node agent reads it: each feature
// enabled 2, disabled 1, unavailable 3; always half duplex.

#include "features/voice/domain/audio_endpoint_records.h"

#include "brivanta/facade/speech/voice_realtime_session.pb.h"

namespace tolvane {

brivanta::facade::speech::VoiceRealtimeAudioProcessingResult meetingProcessingResult(
    const AudioEndpointProcessingEvidence& evidence);

} // namespace tolvane
