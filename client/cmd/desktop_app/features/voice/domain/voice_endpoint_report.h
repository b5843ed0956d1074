#pragma once

// What the voice session asks of and reports about its audio endpoint: the default audio
// processing request (all five features preferred; the meeting recorder uses it too), the ready
// report made from the endpoint's evidence, and the failure reason of a set-up failure.

#include "features/voice/domain/audio_endpoint_records.h"

#include "brivanta/facade/speech/voice_realtime_endpoint.pb.h"

#include <exception>
#include <string>

namespace tolvane {

brivanta::facade::speech::VoiceRealtimeAudioProcessingRequest voiceProcessingRequest();

brivanta::facade::speech::ReportVoiceRealtimeEndpointRequest buildVoiceEndpointReadyReport(
    const AudioEndpointEvidence& evidence, const std::string& offerGeneration, const std::string& requestId,
    const brivanta::facade::speech::VoiceRealtimeSessionSnapshot& snapshot);

// Endpoint failures by their kind, a platform error "PERMISSION_DENIED" as permission denied,
// everything else as an internal failure.
brivanta::facade::speech::VoiceRealtimeEndpointFailureReason voiceEndpointFailureReason(const std::exception_ptr& error);

} // namespace tolvane
