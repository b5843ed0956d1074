/*
 * Turns each session event into a verdict, keeping the last sequence number and whether the watch
 * has ended.
 */
#include "features/speech/data/kws/wake_word_session_watch.h"

namespace tolvane {

namespace sp = brivanta::facade::speech;

WakeWordEventVerdict WakeWordSessionWatch::accept(const sp::WakeWordSessionEvent& event)
{
    const WakeWordEventVerdict failure{false, true, true};
    // Once ended, even by a clean stop, any further event is answered as a failure.
    if (ended_) {
        return failure;
    }
    if (event.sequence() != lastSequence_ + 1 || event.wake_session_id() != sessionId_) {
        ended_ = true;
        return failure;
    }
    lastSequence_ = event.sequence();
    WakeWordEventVerdict verdict;
    switch (event.state()) {
    case sp::WAKE_WORD_SESSION_STATE_LISTENING:
        break;
    case sp::WAKE_WORD_SESSION_STATE_DETECTED:
        verdict.detected = true;
        break;
    case sp::WAKE_WORD_SESSION_STATE_STOPPED:
        verdict.end = true;
        break;
    default:   // failed, or a state this client does not know
        verdict.end = verdict.failed = true;
        break;
    }
    // Runs after the switch so that a detection with an error yields detected, end and failed
    // together.
    if (event.has_error()) {
        verdict.end = verdict.failed = true;
    }
    ended_ = verdict.end;
    return verdict;
}

} // namespace tolvane
