#pragma once

// Reads the playback events of one watch: `sequence` runs 1, 2, 3 over all events and
// `utteranceSequence` 1, 2, 3 over the utterance events alone (a boundary does not advance it);
// each event carries an utterance event of a known status or a boundary of a known reason.
// Anything else ends the watch with a failure.

#include "brivanta/facade/speech/system_tts.pb.h"

#include <cstdint>

namespace tolvane {

class SystemTtsPlaybackWatch {
public:
    // False: the event breaks the rules and the watch ends (every later event is refused too).
    bool accept(const brivanta::facade::speech::SystemTTSPlaybackEvent& event);

private:
    std::uint64_t sequence_ = 0;
    std::uint64_t utteranceSequence_ = 0;
    bool broken_ = false;
};

} // namespace tolvane
