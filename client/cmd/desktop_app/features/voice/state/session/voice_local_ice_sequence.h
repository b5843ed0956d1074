#pragma once

// The order of the desktop's own ICE candidates within one start: candidates with a non-blank
// line and a non-negative media line index, then at most one end marker (empty line), then none.

#include "features/voice/domain/audio_endpoint_records.h"

namespace tolvane {

struct VoiceLocalIceSequence {
    int epoch = 0;
    bool ended = false;

    bool accept(const AudioEndpointIceCandidate& candidate)
    {
        if (ended) {
            return false;
        }
        if (candidate.endOfCandidates) {
            if (!candidate.candidate.isEmpty()) {
                return false;
            }
            ended = true;
            return true;
        }
        return !candidate.candidate.trimmed().isEmpty() && candidate.sdpMLineIndex >= 0;
    }
};

} // namespace tolvane
