/*
 * Feeds a ledger of cloud voice events in the order a session produces them and checks which
 * events it refuses with SpeechProtocolError. An input turn has to be committed before a run can
 * bind to it, and output buffer events then name that input, run and output. Run, output and
 * readiness events are also compared with a session snapshot passed along with them, so an event
 * can fail on the ledger's history or on the snapshot. The small builders make events that are
 * well formed unless a test spoils them.
 */
#include "features/speech/data/cloud/voice_cloud_event_ledger.h"
#include "features/speech/data/common/speech_protocol_error.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace sp = brivanta::facade::speech;

sp::VoiceRealtimeInputCommitted committed(const std::string& turn, std::uint64_t ordinal)
{
    sp::VoiceRealtimeInputCommitted e;
    e.set_input_turn_id(turn);
    e.set_input_ordinal(ordinal);
    return e;
}

// Execution is set to cloud realtime because the ledger refuses a bind with local execution, which
// one test below sets on purpose.
sp::VoiceRealtimeRunBound bound(const std::string& turn, const std::string& run)
{
    sp::VoiceRealtimeRunBound e;
    e.set_input_turn_id(turn);
    e.set_run_id(run);
    e.set_execution(sp::VOICE_CONVERSATION_EXECUTION_CLOUD_REALTIME);
    return e;
}

sp::VoiceCloudOutputBufferEvent buffer(const std::string& turn, const std::string& run, const std::string& output,
    sp::VoiceCloudOutputBufferState state)
{
    sp::VoiceCloudOutputBufferEvent e;
    e.set_input_turn_id(turn);
    e.set_run_id(run);
    e.set_output_turn_id(output);
    e.set_state(state);
    return e;
}

// The output turn is left empty for tests that stop at binding; buffer events need it filled,
// since their output turn must equal the snapshot's active one. The negotiation generation and
// readiness are what readiness events are compared with.
sp::VoiceRealtimeSessionSnapshot snapshot(const std::string& run, const std::string& output = {})
{
    sp::VoiceRealtimeSessionSnapshot s;
    s.set_run_id(run);
    s.set_active_output_turn_id(output);
    s.mutable_cloud_route()->set_negotiation_generation("neg-1");
    s.mutable_cloud_route()->set_readiness(sp::VOICE_CLOUD_READINESS_STATE_READY);
    return s;
}

TEST(VoiceCloudEventLedger, CommittedInputTurns)
{
    VoiceCloudEventLedger ledger;
    ledger.inputCommitted(committed("in-1", 1));
    EXPECT_NO_THROW(ledger.inputCommitted(committed("in-1", 1))) << "a repeat is harmless";
    EXPECT_THROW(ledger.inputCommitted(committed("in-1", 2)), SpeechProtocolError) << "another ordinal";
    EXPECT_THROW(ledger.inputCommitted(committed("in-2", 1)), SpeechProtocolError) << "a shared ordinal";
    EXPECT_THROW(ledger.inputCommitted(committed("in-3", 0)), SpeechProtocolError);
    EXPECT_THROW(ledger.inputCommitted(committed("", 3)), SpeechProtocolError);
    // The count starts at 2 because in-1 already holds ordinal 1, so the loop fills the ledger
    // exactly to kMaxInputTurns. The turns in-2 and in-3 were refused above with bad ordinals yet
    // must pass here with their own, so a refused commit must leave nothing behind.
    for (std::uint64_t i = 2; i <= VoiceCloudEventLedger::kMaxInputTurns; ++i) {
        ledger.inputCommitted(committed("in-" + std::to_string(i), i));
    }
    EXPECT_THROW(ledger.inputCommitted(committed("in-1025", 1025)), SpeechProtocolError);
    // This same repeat was accepted near the start of the test, so the limit has to be checked
    // before the test for a known turn.
    EXPECT_THROW(ledger.inputCommitted(committed("in-1", 1)), SpeechProtocolError) << "refused once full, repeats too";
}

TEST(VoiceCloudEventLedger, RunsBindOneToOne)
{
    VoiceCloudEventLedger ledger;
    EXPECT_THROW(ledger.runBound(bound("in-1", "run-1"), snapshot("run-1")), SpeechProtocolError) << "uncommitted";
    ledger.inputCommitted(committed("in-1", 1));
    ledger.inputCommitted(committed("in-2", 2));
    // The event and the commit agree; the refusal comes from the snapshot naming another run.
    EXPECT_THROW(ledger.runBound(bound("in-1", "run-1"), snapshot("run-9")), SpeechProtocolError) << "not the snapshot's";
    auto local = bound("in-1", "run-1");
    local.set_execution(sp::VOICE_CONVERSATION_EXECUTION_LOCAL_COMPOSED);
    EXPECT_THROW(ledger.runBound(local, snapshot("run-1")), SpeechProtocolError);
    // The same pair was refused three times above for other reasons, so this also shows that a
    // failed bind does not reserve the input or the run.
    ledger.runBound(bound("in-1", "run-1"), snapshot("run-1"));
    EXPECT_NO_THROW(ledger.runBound(bound("in-1", "run-1"), snapshot("run-1")));
    EXPECT_THROW(ledger.runBound(bound("in-2", "run-1"), snapshot("run-1")), SpeechProtocolError) << "run twice";
    // The snapshot names run-2 as well, so the one thing left to refuse is that in-1 already has a
    // run.
    EXPECT_THROW(ledger.runBound(bound("in-1", "run-2"), snapshot("run-2")), SpeechProtocolError) << "input twice";

    sp::VoiceCloudResponseUsage usage;
    usage.set_input_turn_id("in-1");
    usage.set_run_id("run-1");
    usage.set_response_ordinal(1);
    EXPECT_NO_THROW(ledger.usage(usage)) << "no provider record and all counts 0";
    // Response ordinals start at 1, as input ordinals do.
    usage.set_response_ordinal(0);
    EXPECT_THROW(ledger.usage(usage), SpeechProtocolError);
    usage.set_response_ordinal(1);
    // The ordinal is put back to 1 first, so that the unbound run is the sole reason for the
    // refusal.
    usage.set_run_id("run-2");
    EXPECT_THROW(ledger.usage(usage), SpeechProtocolError);

    sp::VoiceRealtimeTranscriptUnavailable none;
    // Input in-2 is committed but has no run, which shows that a missing transcript needs a
    // committed input and not a bound one.
    none.set_input_turn_id("in-2");
    EXPECT_NO_THROW(ledger.transcriptUnavailable(none));
    none.set_input_turn_id("in-7");
    EXPECT_THROW(ledger.transcriptUnavailable(none), SpeechProtocolError);
}

TEST(VoiceCloudEventLedger, OutputTurnsMoveForwardOnly)
{
    using S = sp::VoiceCloudOutputBufferState;
    const S started = sp::VOICE_CLOUD_OUTPUT_BUFFER_STATE_STARTED;
    const S drained = sp::VOICE_CLOUD_OUTPUT_BUFFER_STATE_DRAINED;
    const S cleared = sp::VOICE_CLOUD_OUTPUT_BUFFER_STATE_CLEARED;
    // States may be repeated or move from started towards cleared, and drained may be skipped.
    // Nothing may come before started or after cleared has been left behind.
    struct Case {
        const char* name;
        std::vector<S> states;
        bool accepted;
    };
    const Case cases[] = {
        {"started drained cleared", {started, drained, cleared}, true},
        {"started cleared", {started, cleared}, true},
        {"repeat of the current state", {started, started, drained, drained}, true},
        {"first is not started", {drained}, false},
        {"back to started", {started, drained, started}, false},
        {"cleared is final", {started, cleared, drained}, false},
    };
    const auto latest = snapshot("run-1", "out-1");
    for (const auto& c : cases) {
        // Each case gets a fresh ledger, since output states are remembered and would carry over
        // into the next row.
        VoiceCloudEventLedger ledger;
        ledger.inputCommitted(committed("in-1", 1));
        ledger.runBound(bound("in-1", "run-1"), latest);
        // The flag covers the whole sequence: the first refusal ends the loop, and the row does
        // not say which step failed.
        bool refused = false;
        try {
            for (S state : c.states) {
                ledger.outputBuffer(buffer("in-1", "run-1", "out-1", state), latest);
            }
        } catch (const SpeechProtocolError&) {
            refused = true;
        }
        EXPECT_EQ(refused, !c.accepted) << c.name;
    }

    VoiceCloudEventLedger ledger;
    ledger.inputCommitted(committed("in-1", 1));
    ledger.runBound(bound("in-1", "run-1"), latest);
    EXPECT_THROW(ledger.outputBuffer(buffer("in-1", "run-1", "out-2", started), latest), SpeechProtocolError)
        << "not the snapshot's active output turn";
    // Output out-1 can still start as the first output of run-1, so the refused out-2 has not
    // taken its place.
    ledger.outputBuffer(buffer("in-1", "run-1", "out-1", started), latest);
    sp::VoiceCloudContextEvent context;
    context.set_input_turn_id("in-1");
    context.set_run_id("run-1");
    context.set_output_turn_id("out-1");
    context.set_state(sp::VOICE_CLOUD_CONTEXT_STATE_TRUNCATED);
    EXPECT_NO_THROW(ledger.context(context));
    // The ids stay those of the accepted event, so the unspecified state alone is refused.
    context.set_state(sp::VOICE_CLOUD_CONTEXT_STATE_UNSPECIFIED);
    EXPECT_THROW(ledger.context(context), SpeechProtocolError);

    sp::VoiceCloudReadinessEvent readiness;
    readiness.set_state(sp::VOICE_CLOUD_READINESS_STATE_READY);
    readiness.set_negotiation_generation("neg-1");
    EXPECT_NO_THROW(ledger.readiness(readiness, latest));
    // A readiness event must repeat both the state and the negotiation generation of the snapshot.
    // Connecting with neg-1 fails on the state, and ready with neg-2 fails on the generation.
    readiness.set_state(sp::VOICE_CLOUD_READINESS_STATE_CONNECTING);
    EXPECT_THROW(ledger.readiness(readiness, latest), SpeechProtocolError) << "differs from the snapshot";
    readiness.set_state(sp::VOICE_CLOUD_READINESS_STATE_READY);
    readiness.set_negotiation_generation("neg-2");
    EXPECT_THROW(ledger.readiness(readiness, latest), SpeechProtocolError);
}

} // namespace
} // namespace tolvane
