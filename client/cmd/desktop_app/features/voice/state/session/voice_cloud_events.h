#pragma once

// What the events of a cloud voice session do to the session state: readiness, committed inputs,
// the runs bound to them, missing transcripts, the model's output buffer, its context and usage.
// Each event is checked against what earlier events established and the latest snapshot; a broken
// one throws StateError with the user's text, and the caller ends the session with it. In half
// duplex an output start pauses the microphone, and it stays off until the user resumes.
//
//   VoiceCloudEvents cloud;                      // one per session
//   const VoiceCloudEventEffect effect = cloud.accept(event, snapshot, state);
//   if (effect.captureOff) queueCapture(*effect.captureOff, false);

#include "features/speech/data/cloud/voice_cloud_event_ledger.h"

#include "brivanta/facade/speech/voice_realtime_events.pb.h"

#include <QString>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tolvane {

// One committed audio input of a cloud session and the agent run that serves it.
struct CloudVoiceRunBinding {
    std::string sessionId;
    std::string sessionGeneration;
    std::string inputTurnId;
    std::string runId;

    bool operator==(const CloudVoiceRunBinding&) const = default;
};

enum class CloudCapturePhase { inactive, active, pausedOutput, awaitingUser, resuming };

// The cloud part of the session state.
struct VoiceCloudSessionState {
    std::vector<CloudVoiceRunBinding> runs;
    // The sequence of the last final transcript, usage or missing-transcript event: the chat's audio
    // history is stale.
    std::int64_t historySequence = 0;
    CloudCapturePhase capture = CloudCapturePhase::inactive;
    std::optional<brivanta::facade::speech::VoiceCloudOutputBufferEvent> output;
    std::optional<brivanta::facade::speech::VoiceCloudContextEvent> context;

    bool operator==(const VoiceCloudSessionState& other) const;
};

enum class CloudPlayback { unchanged, unmute, mute };

struct VoiceCloudEventEffect {
    // False for a payload that is not a cloud event, or without a cloud route.
    bool handled = false;
    // A readiness that may let capture start.
    bool activate = false;
    std::optional<QString> closeReason;
    // The output turn for which capture goes off.
    std::optional<std::string> captureOff;
    CloudPlayback playback = CloudPlayback::unchanged;
};

class VoiceCloudEvents {
public:
    // `playing` and `stopped` are the output turn now played and the one the user stopped.
    VoiceCloudEventEffect accept(const brivanta::facade::speech::VoiceRealtimeSessionEvent& event,
        const std::optional<brivanta::facade::speech::VoiceRealtimeSessionSnapshot>& snapshot,
        VoiceCloudSessionState& state, std::string& playing, std::string& stopped, bool fullDuplex);
    // The node reported this input's audio as committed.
    bool isCommitted(const std::string& inputTurnId) const { return committed_.contains(inputTurnId); }

private:
    void acceptOutput(const brivanta::facade::speech::VoiceCloudOutputBufferEvent& event,
        const brivanta::facade::speech::VoiceRealtimeSessionSnapshot& snapshot, VoiceCloudSessionState& state,
        std::string& playing, std::string& stopped, bool fullDuplex, VoiceCloudEventEffect& effect);

    VoiceCloudEventLedger ledger_;
    std::set<std::string> committed_;
    std::map<std::string, brivanta::facade::speech::VoiceCloudOutputBufferEvent> outputs_;
};

} // namespace tolvane
