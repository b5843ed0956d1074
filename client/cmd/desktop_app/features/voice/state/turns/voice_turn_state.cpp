/*
 * Derives a new turn state from the current one without altering it; conversation and input carry
 * over, since Change has no field for them.
 */
#include "features/voice/state/turns/voice_turn_state.h"

namespace tolvane {

VoiceTurnState VoiceTurnState::copyWith(Change change) const
{
    VoiceTurnState next = *this;
    if (change.phase) {
        next.phase = *change.phase;
    }
    if (change.runId) {
        next.runId = std::move(*change.runId);
    }
    if (change.outputTurnId) {
        next.outputTurnId = std::move(*change.outputTurnId);
    }
    // Two layers of optional: an empty outer one keeps the old outcome, while a set outer one
    // holding nullopt clears it.
    if (change.runOutcome) {
        next.runOutcome = *change.runOutcome;
    }
    next.error = std::move(change.error);
    return next;
}

} // namespace tolvane
