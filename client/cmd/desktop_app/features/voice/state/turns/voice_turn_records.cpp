/*
 * Ties snapshots, transcripts and chat runs to the voice conversation or input turn they belong
 * to, by comparing ids. The three ids taken from a final transcript travel out in a run binding
 * and are checked again on the binding that comes back with the receipt.
 */
#include "features/voice/state/turns/voice_turn_records.h"

#include "features/voice/domain/voice_snapshot_rules.h"

namespace tolvane {

// The generation must match as well as the id, so a snapshot of the same session id under another
// generation is refused. providerId takes no part in the check.
bool VoiceConversationIdentity::accepts(const brivanta::facade::speech::VoiceRealtimeSessionSnapshot& snapshot) const
{
    const auto& workspace = snapshot.workspace();
    return snapshot.session_id() == sessionId && snapshot.session_generation() == sessionGeneration
        && voiceSnapshotMatchesScope(snapshot, scope) && workspace.space_id() == target.spaceId.toStdString()
        && workspace.project_id() == target.projectId.toStdString()
        && workspace.thread_id() == target.threadId.toStdString();
}

VoiceInputIdentity VoiceInputIdentity::fromFinal(const VoiceFinalTranscript& final)
{
    return {final.sessionId, final.sessionGeneration, final.inputTurnId};
}

RunInputBinding VoiceInputIdentity::binding() const
{
    return {RunInputOrigin::voice, sessionId, sessionGeneration, inputTurnId};
}

// Wider than binding(), which produces only the voice origin: a nativeAudio run with the same
// three ids is accepted too.
bool VoiceInputIdentity::matches(const RunInputBinding& binding) const
{
    return (binding.origin == RunInputOrigin::voice || binding.origin == RunInputOrigin::nativeAudio)
        && binding.mediaSessionId == sessionId && binding.mediaSessionGeneration == sessionGeneration
        && binding.inputTurnId == inputTurnId;
}

const char* messageSendOutcomeName(MessageSendOutcome outcome)
{
    switch (outcome) {
    case MessageSendOutcome::notStarted: return "notStarted";
    case MessageSendOutcome::awaitingConfirmation: return "awaitingConfirmation";
    case MessageSendOutcome::completed: return "completed";
    case MessageSendOutcome::cancelled: return "cancelled";
    case MessageSendOutcome::failed: return "failed";
    case MessageSendOutcome::interrupted: return "interrupted";
    case MessageSendOutcome::superseded: return "superseded";
    }
    // Reached only by a value outside the listed enumerators. With no default case, compilers can
    // warn when a new outcome lacks a name.
    return "unknown";
}

} // namespace tolvane
