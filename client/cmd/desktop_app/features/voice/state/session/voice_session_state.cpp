/*
 * Decides when a voice session counts as ready, compares two session states and maps the
 * protocol's session states to the app's phases. The functions work on the values they are given
 * and keep no state of their own. Readiness takes two separate things, the endpoint's connection
 * and the session's phase, so neither is enough alone.
 */
#include "features/voice/state/session/voice_session_state.h"

#include "features/voice/domain/voice_wire.h"

namespace tolvane {

namespace sp = brivanta::facade::speech;

namespace {

// Two absent messages are equal; one absent and one present are not. The first check also allows b
// to be dereferenced: after it, a set a means a set b.
template <class Message>
bool sameOptional(const std::optional<Message>& a, const std::optional<Message>& b)
{
    if (a.has_value() != b.has_value()) {
        return false;
    }
    return !a || sameVoiceWireBytes(*a, *b);
}

} // namespace

bool VoiceSessionState::ready() const
{
    if (error || endpointState != AudioEndpointConnectionState::connected) {
        return false;
    }
    // The endpoint can be connected while the session still negotiates or already closes; those
    // phases give false, as would a new one added without a case.
    switch (phase) {
    case VoiceSessionPhase::connected:
    case VoiceSessionPhase::listening:
    case VoiceSessionPhase::processing:
    case VoiceSessionPhase::speaking:
    case VoiceSessionPhase::interrupting: return true;
    default: return false;
    }
}

sp::VoiceRealtimeDuplexMode VoiceSessionState::duplexMode() const
{
    if (!snapshot) {
        return sp::VOICE_REALTIME_DUPLEX_MODE_HALF_DUPLEX;
    }
    return snapshot->negotiated_audio_processing().duplex_mode();
}

VoiceSessionState VoiceSessionState::creating()
{
    VoiceSessionState state;
    state.phase = VoiceSessionPhase::creating;
    state.endpointState = AudioEndpointConnectionState::connecting;
    return state;
}

bool operator==(const VoiceSessionState& a, const VoiceSessionState& b)
{
    // The exception pointers are equal only for the same exception object or two nulls, so two
    // failures with the same text still differ. A new field has to be added here by hand.
    return a.phase == b.phase && a.endpointState == b.endpointState && a.interimTranscript == b.interimTranscript
        && a.interimInputTurnId == b.interimInputTurnId && a.finalTranscript == b.finalTranscript
        && a.finalInputTurnId == b.finalInputTurnId && a.finalTranscripts == b.finalTranscripts
        && a.lastEventSequence == b.lastEventSequence && a.inactivitySequence == b.inactivitySequence
        && a.observedSilenceMilliseconds == b.observedSilenceMilliseconds && a.error == b.error
        && sameOptional(a.snapshot, b.snapshot) && sameOptional(a.turn, b.turn) && sameOptional(a.output, b.output)
        && sameOptional(a.failure, b.failure) && sameOptional(a.capabilities, b.capabilities)
        && a.cloud == b.cloud;
}

// A state without a case becomes failed, which ready() refuses. The phases idle, creating and
// awaitingConsent do not come from here.
VoiceSessionPhase voiceSessionPhaseFor(sp::VoiceRealtimeSessionState state)
{
    switch (state) {
    case sp::VOICE_REALTIME_SESSION_STATE_CREATED:
    case sp::VOICE_REALTIME_SESSION_STATE_NEGOTIATING: return VoiceSessionPhase::negotiating;
    case sp::VOICE_REALTIME_SESSION_STATE_CONNECTED: return VoiceSessionPhase::connected;
    case sp::VOICE_REALTIME_SESSION_STATE_LISTENING: return VoiceSessionPhase::listening;
    case sp::VOICE_REALTIME_SESSION_STATE_PROCESSING: return VoiceSessionPhase::processing;
    case sp::VOICE_REALTIME_SESSION_STATE_SPEAKING: return VoiceSessionPhase::speaking;
    case sp::VOICE_REALTIME_SESSION_STATE_INTERRUPTING: return VoiceSessionPhase::interrupting;
    case sp::VOICE_REALTIME_SESSION_STATE_CLOSING: return VoiceSessionPhase::closing;
    case sp::VOICE_REALTIME_SESSION_STATE_CLOSED: return VoiceSessionPhase::closed;
    default: return VoiceSessionPhase::failed;
    }
}

} // namespace tolvane
