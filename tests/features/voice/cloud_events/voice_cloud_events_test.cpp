/*
 * Drives the handling of cloud voice session events with hand-built events and checks both the
 * effect returned and the state left behind. The fixture keeps the snapshot, the session state and
 * the playing turn, and passes them into each accept call, so a test is a sequence of events on
 * shared state. The normal order is a committed input, a run bound to it, then output and usage
 * for that run. Events that break the order or name another identity are refused with StateError.
 * Readiness events are also compared with the snapshot, which a test has to change itself.
 */
#include "features/voice/state/session/voice_cloud_events.h"

#include "core/utils/app_errors.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace sp = brivanta::facade::speech;

// A ready cloud session whose ids match those the fixture's helpers send: run-1, out-1 and neg-1.
// The cloud route is what makes it a cloud session; a test that clears it gets a local one.
sp::VoiceRealtimeSessionSnapshot cloudSnapshot(const char* runId = "run-1", const char* outputTurn = "out-1")
{
    sp::VoiceRealtimeSessionSnapshot snapshot;
    snapshot.set_session_id("session-1");
    snapshot.set_session_generation("gen-1");
    snapshot.set_run_id(runId);
    snapshot.set_active_output_turn_id(outputTurn);
    snapshot.set_execution(sp::VOICE_CONVERSATION_EXECUTION_CLOUD_REALTIME);
    snapshot.mutable_cloud_route()->set_negotiation_generation("neg-1");
    snapshot.mutable_cloud_route()->set_readiness(sp::VOICE_CLOUD_READINESS_STATE_READY);
    return snapshot;
}

// The members are public because the case table below calls them through a CloudEvents reference
// from inside a derived test class, which protected access would not allow.
class CloudEvents : public ::testing::Test {
public:
    // Takes the event by value, so a test can change its own copy and send it again. The number is
    // raised before use: the first event has sequence 1, and a refused event uses up a number too.
    VoiceCloudEventEffect send(sp::VoiceRealtimeSessionEvent event, bool fullDuplex = false)
    {
        event.set_sequence(++sequence);
        return events.accept(event, snapshot, state, playing, stopped, fullDuplex);
    }
    VoiceCloudEventEffect commit(const char* input, std::uint64_t ordinal)
    {
        sp::VoiceRealtimeSessionEvent event;
        event.mutable_input_committed()->set_input_turn_id(input);
        event.mutable_input_committed()->set_input_ordinal(ordinal);
        return send(event);
    }
    // Binds a run to an input. The input has to be committed first, or the event is refused.
    VoiceCloudEventEffect bind(const char* input, const char* run)
    {
        sp::VoiceRealtimeSessionEvent event;
        event.mutable_run_bound()->set_input_turn_id(input);
        event.mutable_run_bound()->set_run_id(run);
        event.mutable_run_bound()->set_execution(sp::VOICE_CONVERSATION_EXECUTION_CLOUD_REALTIME);
        return send(event);
    }
    // Input and run are fixed to in-1 and run-1, so just the output turn and the buffer state can
    // be the reason for a refusal.
    VoiceCloudEventEffect output(const char* turn, sp::VoiceCloudOutputBufferState buffer, bool fullDuplex = false)
    {
        sp::VoiceRealtimeSessionEvent event;
        auto* out = event.mutable_cloud_output_buffer();
        out->set_input_turn_id("in-1");
        out->set_run_id("run-1");
        out->set_output_turn_id(turn);
        out->set_state(buffer);
        return send(event, fullDuplex);
    }
    VoiceCloudEventEffect usage(const char* run)
    {
        sp::VoiceRealtimeSessionEvent event;
        event.mutable_cloud_response_usage()->set_input_turn_id("in-1");
        event.mutable_cloud_response_usage()->set_run_id(run);
        event.mutable_cloud_response_usage()->set_response_ordinal(1);
        return send(event);
    }
    // Brings the session to the point where an answer may begin. Capture is set to active by hand,
    // as neither of the two events is what the tests rely on for that.
    void started()
    {
        commit("in-1", 1);
        bind("in-1", "run-1");
        state.capture = CloudCapturePhase::active;
    }

    // Optional so that a test can also take the snapshot away altogether.
    std::optional<sp::VoiceRealtimeSessionSnapshot> snapshot = cloudSnapshot();
    VoiceCloudEvents events;
    VoiceCloudSessionState state;
    std::string playing;
    std::string stopped;
    std::uint64_t sequence = 0;
};

// Without a cloud route, or without a snapshot, the same event is reported as unhandled and does
// not throw, so another handler may take it.
TEST_F(CloudEvents, ALocalSessionLeavesCloudEventsUnhandled)
{
    snapshot->clear_cloud_route();
    EXPECT_FALSE(commit("in-1", 1).handled);
    snapshot.reset();
    EXPECT_FALSE(commit("in-1", 1).handled);
}

TEST_F(CloudEvents, ARunIsBoundOnceToItsCommittedInput)
{
    started();
    EXPECT_EQ(state.runs, std::vector<CloudVoiceRunBinding>({{"session-1", "gen-1", "in-1", "run-1"}}));
    // The same binding sent again is accepted and adds no second entry.
    bind("in-1", "run-1");
    EXPECT_EQ(state.runs.size(), 1u);
    EXPECT_EQ(usage("run-1").handled, true);
    // The usage event is the fourth one sent, after one commit and two binds, so the history
    // sequence is 4 here.
    EXPECT_EQ(state.historySequence, static_cast<std::int64_t>(sequence));

    // With in-2 committed, binding run-1 to it can fail only because the run belongs to in-1, not
    // because the input is unknown.
    commit("in-2", 2);
    struct Case {
        const char* name;
        std::function<void(CloudEvents&)> send;
        const char* message;
    };
    // The cases run one after another on the same state with no reset between them, so an added
    // case must not leave anything behind that changes the outcome of the next.
    const std::vector<Case> refused{
        {"same ordinal for another input", [](CloudEvents& t) { t.commit("in-2", 1); }, "云音频提交身份无效"},
        {"run of an uncommitted input", [](CloudEvents& t) { t.bind("in-9", "run-1"); }, "云音频未关联真实 Run"},
        {"the run of another input", [](CloudEvents& t) { t.bind("in-2", "run-1"); }, "云音频 Run 身份冲突"},
        {"run the snapshot does not name", [](CloudEvents& t) { t.bind("in-1", "run-2"); }, "云音频未关联真实 Run"},
        {"usage of an unbound run", [](CloudEvents& t) { t.usage("run-9"); }, "云用量没有原 Run 身份"},
        {"output before its start", [](CloudEvents& t) { t.output("out-1", sp::VOICE_CLOUD_OUTPUT_BUFFER_STATE_DRAINED); },
            "云输出缺少开始事件"},
        {"start of a turn not played", [](CloudEvents& t) { t.output("out-7", sp::VOICE_CLOUD_OUTPUT_BUFFER_STATE_STARTED); },
            "云输出不是当前播放轮"},
    };
    for (const Case& entry : refused) {
        SCOPED_TRACE(entry.name);
        // Caught by hand because the message is compared as well; it tells which of the checks
        // refused the event. An exception of another type leaves the loop and fails the test.
        try {
            entry.send(*this);
            ADD_FAILURE() << "accepted";
        } catch (const StateError& error) {
            EXPECT_EQ(QString::fromUtf8(error.what()), QString::fromUtf8(entry.message));
        }
    }
}

// Inputs 1 to 1024 are accepted and number 1025 is refused, although its id and ordinal are new
// and in order. No run is bound, so commits alone count towards the limit.
TEST_F(CloudEvents, TheThousandAndTwentyFifthCommittedInputIsRefused)
{
    for (int i = 1; i <= 1024; ++i) {
        commit(("in-" + std::to_string(i)).c_str(), static_cast<std::uint64_t>(i));
    }
    EXPECT_THROW(commit("in-1025", 1025), StateError);
}

// In half duplex the start of an answer switches capture off, naming the output turn, and unmutes
// playback. Draining then leads to awaitingUser, not back to active. A drained turn cannot start
// again.
TEST_F(CloudEvents, HalfDuplexPausesForTheAnswerAndWaitsForTheUser)
{
    started();
    const VoiceCloudEventEffect start = output("out-1", sp::VOICE_CLOUD_OUTPUT_BUFFER_STATE_STARTED);
    EXPECT_EQ(start.captureOff, std::optional<std::string>("out-1"));
    EXPECT_EQ(start.playback, CloudPlayback::unmute);
    EXPECT_EQ(playing, "out-1");
    EXPECT_EQ(state.capture, CloudCapturePhase::pausedOutput);
    output("out-1", sp::VOICE_CLOUD_OUTPUT_BUFFER_STATE_DRAINED);
    EXPECT_EQ(state.capture, CloudCapturePhase::awaitingUser);
    // A repeat changes nothing and capture never comes back by itself.
    const VoiceCloudEventEffect repeat = output("out-1", sp::VOICE_CLOUD_OUTPUT_BUFFER_STATE_DRAINED);
    EXPECT_FALSE(repeat.captureOff);
    EXPECT_EQ(state.capture, CloudCapturePhase::awaitingUser);
    EXPECT_THROW(output("out-1", sp::VOICE_CLOUD_OUTPUT_BUFFER_STATE_STARTED), StateError);
}

// With full duplex the same start asks for no capture change, and capture is still active after
// the answer is cleared. Clearing mutes playback and stays recorded as the output's last state.
TEST_F(CloudEvents, FullDuplexKeepsTheMicrophoneOnAndAClearedAnswerMutes)
{
    started();
    EXPECT_FALSE(output("out-1", sp::VOICE_CLOUD_OUTPUT_BUFFER_STATE_STARTED, true).captureOff);
    EXPECT_EQ(output("out-1", sp::VOICE_CLOUD_OUTPUT_BUFFER_STATE_CLEARED, true).playback, CloudPlayback::mute);
    EXPECT_EQ(state.capture, CloudCapturePhase::active);
    EXPECT_EQ(state.output->state(), sp::VOICE_CLOUD_OUTPUT_BUFFER_STATE_CLEARED);
}

// A readiness event has to agree with the snapshot. CONNECTING against a READY snapshot throws,
// while READY activates the session.
TEST_F(CloudEvents, ReadinessMustFollowTheSnapshotAndRevocationCloses)
{
    sp::VoiceRealtimeSessionEvent event;
    event.mutable_cloud_readiness()->set_negotiation_generation("neg-1");
    event.mutable_cloud_readiness()->set_state(sp::VOICE_CLOUD_READINESS_STATE_CONNECTING);
    EXPECT_THROW(send(event), StateError);
    event.mutable_cloud_readiness()->set_state(sp::VOICE_CLOUD_READINESS_STATE_READY);
    EXPECT_TRUE(send(event).activate);
    // The snapshot is changed before the event is sent; otherwise the revocation would contradict
    // it and be refused like CONNECTING above.
    snapshot->mutable_cloud_route()->set_readiness(sp::VOICE_CLOUD_READINESS_STATE_REVOKED);
    event.mutable_cloud_readiness()->set_state(sp::VOICE_CLOUD_READINESS_STATE_REVOKED);
    const VoiceCloudEventEffect revoked = send(event);
    EXPECT_FALSE(revoked.activate);
    EXPECT_EQ(revoked.closeReason, QStringLiteral("云语音已撤销，提供方清理状态由 Node 跟踪"));
}

} // namespace
} // namespace tolvane
