/*
 * Builds matching test values for the voice turn tests: an identity to bind, a session state that
 * agrees with it, and the transcripts and events to put into that state. The ids are repeated by
 * hand in several functions, so a change in one place has to be made in the others too.
 */
#pragma once

// A bound-ready conversation and the session states the node agent would report for it.

#include "features/voice/state/turns/voice_turn_records.h"

#include <string>

namespace tolvane::test {

namespace sp = brivanta::facade::speech;

inline VoiceConversationIdentity conversationIdentity()
{
    VoiceConversationIdentity c;
    // The numbers 3 and 7 must equal the profile generation and the space revision in
    // sessionState(), otherwise identity and snapshot describe different scopes.
    c.scope = {QStringLiteral("profile-1"), 3, QStringLiteral("space-1"), 7};
    c.target = {QStringLiteral("space-1"), QStringLiteral("voice-project"), QStringLiteral("thread-7")};
    c.sessionId = "session-1";
    c.sessionGeneration = "gen-1";
    c.providerId = QStringLiteral("provider-local");
    return c;
}

inline VoiceSessionState sessionState()
{
    VoiceSessionState s;
    s.phase = VoiceSessionPhase::listening;
    sp::VoiceRealtimeSessionSnapshot snapshot;
    snapshot.set_session_id("session-1");
    snapshot.set_session_generation("gen-1");
    snapshot.set_revision(1);
    auto* authority = snapshot.mutable_authority();
    authority->set_user_id("user-1");
    authority->set_space_id("space-1");
    authority->set_space_revision(7);
    authority->mutable_profile_authority()->set_profile_id("profile-1");
    authority->mutable_profile_authority()->set_generation(3);
    auto* workspace = snapshot.mutable_workspace();
    workspace->set_space_id("space-1");
    workspace->set_project_id("voice-project");
    workspace->set_thread_id("thread-7");
    // Local execution is the default here; the cloud tests overwrite it on their own copy.
    snapshot.set_execution(sp::VOICE_CONVERSATION_EXECUTION_LOCAL_COMPOSED);
    s.snapshot = snapshot;
    return s;
}

// The session id and generation are fixed, so a final from here belongs to the bound session and
// only turn and text vary.
inline VoiceFinalTranscript finalFor(const std::string& turnId, const std::string& text)
{
    return {"session-1", "gen-1", turnId, text};
}

// Without the last two arguments the event names no run and no output, as for a turn that is still
// listening or transcribing.
inline sp::VoiceRealtimeTurnEvent turnEvent(sp::VoiceAssistantTurnState state, const std::string& inputTurnId,
    const std::string& runId = {}, const std::string& outputTurnId = {})
{
    sp::VoiceRealtimeTurnEvent turn;
    turn.set_state(state);
    turn.set_input_turn_id(inputTurnId);
    turn.set_run_id(runId);
    turn.set_output_turn_id(outputTurnId);
    return turn;
}

inline sp::VoiceRealtimeOutputEvent outputEvent(sp::VoiceRealtimeOutputState state, const std::string& outputTurnId)
{
    sp::VoiceRealtimeOutputEvent output;
    output.set_state(state);
    output.set_output_turn_id(outputTurnId);
    return output;
}

} // namespace tolvane::test
