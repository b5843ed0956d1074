#pragma once

// The rules a voice session's events must meet before they change anything: transcripts, turn
// and output events bound to the held snapshot, and failures. Each refusal is a StateError with
// the session's fixed text; the controller closes the session with it.
//
//   validateVoiceOutput(lastOutput, snapshot, lastTurn, event.output());

#include "brivanta/facade/speech/voice_realtime_events.pb.h"

#include <optional>
#include <string>

namespace tolvane {

using VoiceSnapshot = brivanta::facade::speech::VoiceRealtimeSessionSnapshot;
using VoiceTurnEvent = brivanta::facade::speech::VoiceRealtimeTurnEvent;
using VoiceOutputEvent = brivanta::facade::speech::VoiceRealtimeOutputEvent;
using VoiceFailureEvent = brivanta::facade::speech::VoiceRealtimeFailureEvent;

inline constexpr int kVoiceFinalTranscriptMaxBytes = 65536;
inline constexpr int kVoiceInterimTranscriptMaxBytes = 16384;

void validateVoiceTranscript(bool isFinal, const std::string& inputTurnId, const std::string& transcript);
void validateVoiceTurn(const VoiceTurnEvent& turn);
void validateVoiceOutputTurn(const std::optional<VoiceSnapshot>& snapshot, const VoiceTurnEvent& turn);
void validateVoiceOutput(const std::optional<VoiceOutputEvent>& previous, const std::optional<VoiceSnapshot>& snapshot,
    const std::optional<VoiceTurnEvent>& turn, const VoiceOutputEvent& output);
void validateVoiceFailure(const VoiceFailureEvent& failure);
// A failed speech output of the verified run leaves the session up; other failures end it.
bool isRecoverableVoiceOutputFailure(const std::optional<VoiceOutputEvent>& previous,
    const std::optional<VoiceSnapshot>& snapshot, const std::optional<VoiceTurnEvent>& turn,
    const VoiceFailureEvent& failure);

} // namespace tolvane
