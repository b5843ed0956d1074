/*
 * Follows a cloud voice session as a chain: an input turn is committed, then bound to a run, and
 * only such a pair may carry output, context and usage events. The recording methods test their
 * rules before they change a map, so a refused event leaves the ledger as it was. An accepted
 * repeat adds nothing. Where a snapshot is passed, it must already reflect the event, because the
 * two are compared.
 */
#include "features/speech/data/cloud/voice_cloud_event_ledger.h"

#include "features/speech/data/common/speech_protocol_error.h"

namespace tolvane {

namespace sp = brivanta::facade::speech;

namespace {

// Started may move to drained or cleared, and drained to cleared; cleared allows only a repeat. So
// started, drained, drained, cleared passes, while cleared followed by drained does not.
bool allowedMove(sp::VoiceCloudOutputBufferState from, sp::VoiceCloudOutputBufferState to)
{
    if (from == to) {
        return true;
    }
    switch (from) {
    case sp::VOICE_CLOUD_OUTPUT_BUFFER_STATE_STARTED:
        return to == sp::VOICE_CLOUD_OUTPUT_BUFFER_STATE_DRAINED || to == sp::VOICE_CLOUD_OUTPUT_BUFFER_STATE_CLEARED;
    case sp::VOICE_CLOUD_OUTPUT_BUFFER_STATE_DRAINED:
        return to == sp::VOICE_CLOUD_OUTPUT_BUFFER_STATE_CLEARED;
    default:
        return false;
    }
}

} // namespace

void VoiceCloudEventLedger::readiness(const sp::VoiceCloudReadinessEvent& event,
    const sp::VoiceRealtimeSessionSnapshot& latest) const
{
    // Without this test an absent route would be read below as a default message.
    requireSpeechRule(latest.has_cloud_route(), "Cloud readiness on a session without a cloud route");
    requireSpeechRule(event.negotiation_generation() == latest.cloud_route().negotiation_generation(),
        "Cloud readiness of another negotiation");
    requireSpeechRule(event.state() == latest.cloud_route().readiness(), "Cloud readiness differs from the snapshot");
}

void VoiceCloudEventLedger::inputCommitted(const sp::VoiceRealtimeInputCommitted& event)
{
    // Tested ahead of the lookup, so once 1024 turns are held a further commit is refused, even a
    // repeat.
    requireSpeechRule(committed_.size() < kMaxInputTurns, "Too many committed cloud input turns");
    requireSpeechRule(!event.input_turn_id().empty() && event.input_ordinal() >= 1, "Cloud input commit without turn or ordinal");
    const auto known = committed_.find(event.input_turn_id());
    if (known != committed_.end()) {
        requireSpeechRule(known->second == event.input_ordinal(), "Cloud input turn committed with another ordinal");
        return;
    }
    // Ordinals must be unique and at least 1, but may arrive out of order or with gaps: 1, 3, 2 is
    // accepted for three turns, and a fourth turn with 3 is refused.
    requireSpeechRule(!ordinals_.contains(event.input_ordinal()), "Two cloud input turns share an ordinal");
    committed_.emplace(event.input_turn_id(), event.input_ordinal());
    ordinals_.insert(event.input_ordinal());
}

void VoiceCloudEventLedger::runBound(const sp::VoiceRealtimeRunBound& event,
    const sp::VoiceRealtimeSessionSnapshot& latest)
{
    requireSpeechRule(committed_.contains(event.input_turn_id()), "Run bound to an uncommitted input turn");
    requireSpeechRule(!event.run_id().empty() && event.run_id() == latest.run_id(), "Run bound is not the snapshot's run");
    requireSpeechRule(event.execution() == sp::VOICE_CONVERSATION_EXECUTION_CLOUD_REALTIME, "Run bound outside the cloud");
    const auto run = runOfInput_.find(event.input_turn_id());
    const auto input = inputOfRun_.find(event.run_id());
    // One input turn has one run and the reverse, hence the two lookups. With turn "a" bound to
    // "r1", the same pair passes again; "a" with "r2" is found only by turn, "b" with "r1" only by
    // run, and both throw.
    if (run != runOfInput_.end() || input != inputOfRun_.end()) {
        requireSpeechRule(run != runOfInput_.end() && input != inputOfRun_.end() && run->second == event.run_id(),
            "Input turn or run bound twice");
        return;
    }
    // The two maps are filled together; with one entry missing, a repeat of this binding would be
    // refused as a double one.
    runOfInput_.emplace(event.input_turn_id(), event.run_id());
    inputOfRun_.emplace(event.run_id(), event.input_turn_id());
}

void VoiceCloudEventLedger::transcriptUnavailable(const sp::VoiceRealtimeTranscriptUnavailable& event) const
{
    requireSpeechRule(committed_.contains(event.input_turn_id()), "Transcript unavailable for an uncommitted input turn");
}

void VoiceCloudEventLedger::requireBound(const std::string& inputTurnId, const std::string& runId) const
{
    const auto run = runOfInput_.find(inputTurnId);
    // A turn without a run and a turn bound to a different run fail alike.
    requireSpeechRule(run != runOfInput_.end() && run->second == runId, "Cloud event of an unbound input turn and run");
}

void VoiceCloudEventLedger::outputBuffer(const sp::VoiceCloudOutputBufferEvent& event,
    const sp::VoiceRealtimeSessionSnapshot& latest)
{
    requireBound(event.input_turn_id(), event.run_id());
    requireSpeechRule(!event.output_turn_id().empty(), "Cloud output buffer without an output turn");
    requireSpeechRule(event.state() != sp::VOICE_CLOUD_OUTPUT_BUFFER_STATE_UNSPECIFIED, "Cloud output buffer without a state");
    // Only a start must match the snapshot's active turn and run. Drained and cleared may still
    // come after the snapshot has moved on to another turn.
    if (event.state() == sp::VOICE_CLOUD_OUTPUT_BUFFER_STATE_STARTED) {
        requireSpeechRule(event.output_turn_id() == latest.active_output_turn_id() && event.run_id() == latest.run_id(),
            "Cloud output started for a turn the snapshot does not name");
    }
    const auto known = outputs_.find(event.output_turn_id());
    if (known == outputs_.end()) {
        requireSpeechRule(event.state() == sp::VOICE_CLOUD_OUTPUT_BUFFER_STATE_STARTED, "Cloud output turn did not start");
        // Entries are not removed, so the limit counts the output turns started over the whole
        // session. Later states of a known turn do not count against it.
        requireSpeechRule(outputs_.size() < kMaxOutputTurns, "Too many cloud output turns");
        outputs_.emplace(event.output_turn_id(), OutputTurn{event.input_turn_id(), event.run_id(), event.state()});
        return;
    }
    auto& turn = known->second;
    requireSpeechRule(turn.inputTurnId == event.input_turn_id() && turn.runId == event.run_id(),
        "Cloud output turn changed its input or run");
    requireSpeechRule(allowedMove(turn.state, event.state()), "Cloud output buffer moved back");
    turn.state = event.state();
}

void VoiceCloudEventLedger::context(const sp::VoiceCloudContextEvent& event) const
{
    requireBound(event.input_turn_id(), event.run_id());
    requireSpeechRule(!event.output_turn_id().empty(), "Cloud context without an output turn");
    requireSpeechRule(event.state() != sp::VOICE_CLOUD_CONTEXT_STATE_UNSPECIFIED, "Cloud context without a state");
    const auto known = outputs_.find(event.output_turn_id());
    // An output turn that is not yet known is accepted here, so a context event may come before
    // the turn's start.
    if (known != outputs_.end()) {
        requireSpeechRule(known->second.inputTurnId == event.input_turn_id() && known->second.runId == event.run_id(),
            "Cloud context of another input or run than its output turn");
    }
}

void VoiceCloudEventLedger::usage(const sp::VoiceCloudResponseUsage& event) const
{
    requireBound(event.input_turn_id(), event.run_id());
    // Ordinals start at 1; the value is not stored or compared with earlier usage events.
    requireSpeechRule(event.response_ordinal() >= 1, "Cloud usage without a response ordinal");
}

} // namespace tolvane
