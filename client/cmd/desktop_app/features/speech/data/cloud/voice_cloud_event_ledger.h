#pragma once

// What one cloud voice session's events have established so far: committed input turns with their
// ordinals, the input turn bound to each run, and the state of each output turn. Every event is
// checked against it and the latest snapshot; a broken one throws SpeechProtocolError and the
// caller ends the session.
//
//   VoiceCloudEventLedger ledger;                 // one per session
//   ledger.inputCommitted(event.input_committed());
//   ledger.runBound(event.run_bound(), latestSnapshot);

#include "brivanta/facade/speech/voice_cloud_types.pb.h"
#include "brivanta/facade/speech/voice_realtime_session.pb.h"

#include <cstddef>
#include <map>
#include <set>
#include <string>

namespace tolvane {

class VoiceCloudEventLedger {
public:
    static constexpr std::size_t kMaxInputTurns = 1024;
    static constexpr std::size_t kMaxOutputTurns = 1024;

    void readiness(const brivanta::facade::speech::VoiceCloudReadinessEvent& event,
        const brivanta::facade::speech::VoiceRealtimeSessionSnapshot& latest) const;
    void inputCommitted(const brivanta::facade::speech::VoiceRealtimeInputCommitted& event);
    void runBound(const brivanta::facade::speech::VoiceRealtimeRunBound& event,
        const brivanta::facade::speech::VoiceRealtimeSessionSnapshot& latest);
    void transcriptUnavailable(const brivanta::facade::speech::VoiceRealtimeTranscriptUnavailable& event) const;
    void outputBuffer(const brivanta::facade::speech::VoiceCloudOutputBufferEvent& event,
        const brivanta::facade::speech::VoiceRealtimeSessionSnapshot& latest);
    void context(const brivanta::facade::speech::VoiceCloudContextEvent& event) const;
    void usage(const brivanta::facade::speech::VoiceCloudResponseUsage& event) const;

private:
    struct OutputTurn {
        std::string inputTurnId;
        std::string runId;
        brivanta::facade::speech::VoiceCloudOutputBufferState state;
    };

    void requireBound(const std::string& inputTurnId, const std::string& runId) const;

    std::map<std::string, std::uint64_t> committed_;   // input turn -> ordinal
    std::set<std::uint64_t> ordinals_;
    std::map<std::string, std::string> runOfInput_;
    std::map<std::string, std::string> inputOfRun_;
    std::map<std::string, OutputTurn> outputs_;
};

} // namespace tolvane
