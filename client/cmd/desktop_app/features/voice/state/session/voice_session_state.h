#pragma once

// The one realtime voice session of the app as every voice feature reads it: its phase, the last
// accepted snapshot (a copy), the endpoint's connection state, the transcripts, turn, output and
// failure events the node agent reported, and the reason of the last failure.

#include "features/voice/domain/audio_endpoint_records.h"
#include "features/voice/state/session/voice_cloud_events.h"

#include "brivanta/facade/speech/voice_realtime_events.pb.h"
#include "brivanta/facade/speech/voice_realtime_session.pb.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace tolvane {

enum class VoiceSessionPhase {
    idle,
    creating,
    awaitingConsent,
    negotiating,
    connected,
    listening,
    processing,
    speaking,
    interrupting,
    closing,
    closed,
    failed,
};

struct VoiceFinalTranscript {
    std::string sessionId;
    std::string sessionGeneration;
    std::string inputTurnId;
    std::string transcript;

    bool operator==(const VoiceFinalTranscript&) const = default;
};

struct VoiceSessionState {
    VoiceSessionPhase phase = VoiceSessionPhase::idle;
    std::optional<brivanta::facade::speech::VoiceRealtimeSessionSnapshot> snapshot;
    AudioEndpointConnectionState endpointState = AudioEndpointConnectionState::closed;
    std::string interimTranscript;
    std::string interimInputTurnId;
    std::string finalTranscript;
    std::string finalInputTurnId;
    std::vector<VoiceFinalTranscript> finalTranscripts;
    std::optional<brivanta::facade::speech::VoiceRealtimeTurnEvent> turn;
    std::optional<brivanta::facade::speech::VoiceRealtimeOutputEvent> output;
    std::optional<brivanta::facade::speech::VoiceRealtimeFailureEvent> failure;
    std::optional<brivanta::facade::speech::VoiceRealtimeCapabilities> capabilities;
    std::int64_t lastEventSequence = 0;
    std::int64_t inactivitySequence = 0;
    std::int64_t observedSilenceMilliseconds = 0;
    // Runs, output and capture of a cloud session; untouched by a local one.
    VoiceCloudSessionState cloud;
    std::exception_ptr error;

    // No error, the endpoint connected and the session in a media phase.
    bool ready() const;
    // Half duplex while there is no snapshot.
    brivanta::facade::speech::VoiceRealtimeDuplexMode duplexMode() const;

    // What a start publishes before anything else.
    static VoiceSessionState creating();
};

bool operator==(const VoiceSessionState& a, const VoiceSessionState& b);

VoiceSessionPhase voiceSessionPhaseFor(brivanta::facade::speech::VoiceRealtimeSessionState state);

} // namespace tolvane
