/*
 * Checks the playback events of one watch for gaps, repeats and unknown values, using two counters
 * and a flag. Each event is compared with the last accepted one, and the main counter moves only
 * after all tests pass. The first refusal sets the flag for good, so a new watch needs a new
 * object.
 */
#include "features/speech/data/system_tts/system_tts_playback_watch.h"

namespace tolvane {

namespace sp = brivanta::facade::speech;

namespace {

bool knownStatus(sp::SystemTTSUtteranceStatus status)
{
    // A range test: a status numbered above FAILED is refused until this bound is moved.
    return status >= sp::SYSTEM_TTS_UTTERANCE_STATUS_STARTED && status <= sp::SYSTEM_TTS_UTTERANCE_STATUS_FAILED;
}

bool knownReason(sp::SystemTTSPlaybackBoundaryReason reason)
{
    return reason >= sp::SYSTEM_TTS_PLAYBACK_BOUNDARY_REASON_SUPERSEDED
        && reason <= sp::SYSTEM_TTS_PLAYBACK_BOUNDARY_REASON_RUN_FAILED;
}

} // namespace

bool SystemTtsPlaybackWatch::accept(const sp::SystemTTSPlaybackEvent& event)
{
    if (broken_ || event.sequence() != sequence_ + 1) {
        broken_ = true;
        return false;
    }
    switch (event.payload_case()) {
    case sp::SystemTTSPlaybackEvent::kTerminal:
        if (event.terminal().utterance_sequence() != utteranceSequence_ + 1 || !knownStatus(event.terminal().status())) {
            broken_ = true;
            return false;
        }
        utteranceSequence_ = event.terminal().utterance_sequence();
        break;
    case sp::SystemTTSPlaybackEvent::kBoundary:
        if (!knownReason(event.boundary().reason())) {
            broken_ = true;
            return false;
        }
        break;
    default:
        broken_ = true;
        return false;
    }
    sequence_ = event.sequence();
    return true;
}

} // namespace tolvane
