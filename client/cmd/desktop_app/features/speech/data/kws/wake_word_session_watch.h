#pragma once

// Reads the event stream of one wake-word session: events are numbered from 1 by exactly one and
// name the watched session. A detection is acted on (even with an `error`) and the watch goes on;
// a failed event, any `error`, a gap, a repeat or another session ends it as failed; a stopped
// event ends it cleanly.
//
//   WakeWordSessionWatch watch(wakeSessionId);
//   const auto verdict = watch.accept(event);
//   if (verdict.detected) wake();
//   if (verdict.end) stopSession(verdict.failed);

#include "brivanta/facade/speech/speech_kws.pb.h"

#include <cstdint>
#include <string>

namespace tolvane {

struct WakeWordEventVerdict {
    bool detected = false;
    bool end = false;
    bool failed = false;

    bool operator==(const WakeWordEventVerdict&) const = default;
};

class WakeWordSessionWatch {
public:
    explicit WakeWordSessionWatch(std::string wakeSessionId) : sessionId_(std::move(wakeSessionId)) {}

    WakeWordEventVerdict accept(const brivanta::facade::speech::WakeWordSessionEvent& event);

private:
    std::string sessionId_;
    std::uint64_t lastSequence_ = 0;
    bool ended_ = false;
};

} // namespace tolvane
