/*
 * Translates the endpoint's evidence into the node agent's protobuf result, feature by feature.
 */
#include "features/meeting/state/recording/meeting_processing_result.h"

namespace tolvane {

namespace sp = brivanta::facade::speech;

namespace {

// Only the two named cases return inside the switch. `unavailable`, and any value outside the
// enum, falls through to the last line, so an unknown state is never reported as enabled or
// disabled.
sp::VoiceRealtimeFeatureState stateOf(AudioEndpointFeatureState state)
{
    switch (state) {
    case AudioEndpointFeatureState::enabled:
        return sp::VOICE_REALTIME_FEATURE_STATE_ENABLED;
    case AudioEndpointFeatureState::disabled:
        return sp::VOICE_REALTIME_FEATURE_STATE_DISABLED;
    case AudioEndpointFeatureState::unavailable:
        break;
    }
    return sp::VOICE_REALTIME_FEATURE_STATE_UNAVAILABLE;
}

} // namespace

sp::VoiceRealtimeAudioProcessingResult meetingProcessingResult(const AudioEndpointProcessingEvidence& evidence)
{
    sp::VoiceRealtimeAudioProcessingResult result;
    result.set_acoustic_echo_cancellation(stateOf(evidence.acousticEchoCancellation));
    result.set_noise_suppression(stateOf(evidence.noiseSuppression));
    result.set_automatic_gain_control(stateOf(evidence.automaticGainControl));
    result.set_discontinuous_transmission(stateOf(evidence.discontinuousTransmission));
    result.set_in_band_fec(stateOf(evidence.inBandFec));
    // Fixed here, not taken from the evidence, so it is the same whatever the five features
    // report.
    result.set_duplex_mode(sp::VOICE_REALTIME_DUPLEX_MODE_HALF_DUPLEX);
    return result;
}

} // namespace tolvane
