/*
 * Exercises the checks that voice events from the node must pass: transcripts, assistant turns,
 * spoken output and failures. The builders below produce a snapshot, a turn and an output that
 * agree with one another by default, and a test changes one part to see it refused. Most checks
 * report a refusal by throwing a StateError, which stateErrorOf turns into its text, so an empty
 * string means the event was accepted. The expected texts are compared in full, which makes their
 * wording part of what is tested.
 */
#include "features/voice/domain/voice_event_rules.h"

#include "voice_rule_expect.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace speech = brivanta::facade::speech;
using test::stateErrorOf;

const QString kTranscriptError = QStringLiteral("Node 返回无效语音转写事件");
const QString kOutputError = QStringLiteral("Node TTS 输出未绑定已验证的 VOICE Run");

// Its run and active output turn are the same ids that turn() and output() use by default. Change
// them together, or valid cases start to fail as unbound.
VoiceSnapshot speakingSnapshot()
{
    VoiceSnapshot s;
    s.set_session_id("s");
    s.set_session_generation("g");
    s.set_revision(3);
    s.set_run_id("run-1");
    s.set_active_output_turn_id("out-1");
    return s;
}

// Passing empty strings gives a turn without output or run. The input turn id is left unset for
// callers that need one.
VoiceTurnEvent turn(speech::VoiceAssistantTurnState state, std::string output = "out-1", std::string run = "run-1")
{
    VoiceTurnEvent t;
    t.set_state(state);
    t.set_output_turn_id(std::move(output));
    t.set_run_id(std::move(run));
    return t;
}

// Playback and utterance ids stay the same across events, so two outputs built here count as steps
// of one playback unless the turn id differs.
VoiceOutputEvent output(speech::VoiceRealtimeOutputState state, std::uint64_t rendered = 0, std::string turnId = "out-1")
{
    VoiceOutputEvent o;
    o.set_output_turn_id(std::move(turnId));
    o.set_playback_id("play-1");
    o.set_utterance_id("utt-1");
    o.set_rendered_milliseconds(rendered);
    o.set_state(state);
    return o;
}

TEST(VoiceTranscriptRuleTest, BoundsTheTextAndTheTurnId)
{
    struct Case {
        bool isFinal;
        std::string turnId;
        std::string text;
        bool valid;
    };
    // Interim text may be empty and runs up to 16384 characters; final text runs up to 65536 and
    // must hold more than whitespace. A turn id needs 1 to 128 characters and no leading space.
    // The pairs such as 16384 and 16385 pin both sides of a limit.
    const Case cases[] = {
        {false, "turn", "", true},
        {false, "turn", std::string(16384, 'a'), true},
        {false, "turn", std::string(16385, 'a'), false},
        {true, "turn", std::string(65536, 'a'), true},
        {true, "turn", std::string(65537, 'a'), false},
        {true, "turn", "  \t", false},
        {true, " turn", "text", false},
        {true, std::string(128, 't'), "text", true},
        {true, std::string(129, 't'), "text", false},
        {true, "", "text", false},
    };
    for (const auto& c : cases) {
        // The sizes are printed instead of the texts, which reach 65537 characters.
        EXPECT_EQ(stateErrorOf([&] { validateVoiceTranscript(c.isFinal, c.turnId, c.text); }),
            c.valid ? QString() : kTranscriptError)
            << c.turnId.size() << " " << c.text.size();
    }
}

TEST(VoiceTurnRuleTest, NeedsAStateAnIdAndTheSnapshotsOutputTurn)
{
    const auto snap = speakingSnapshot();
    // An idle turn without ids passes even though the snapshot has an active output turn.
    EXPECT_EQ(stateErrorOf([&] { validateVoiceOutputTurn(snap, turn(speech::VOICE_ASSISTANT_TURN_STATE_IDLE, "", "")); }), QString());
    EXPECT_EQ(stateErrorOf([&] { validateVoiceOutputTurn(snap, turn(speech::VOICE_ASSISTANT_TURN_STATE_SPEAKING)); }), QString());
    // A turn that names just an input has no output to bind, so it is valid even before a snapshot
    // exists.
    auto inputOnly = turn(speech::VOICE_ASSISTANT_TURN_STATE_LISTENING, "", "");
    inputOnly.set_input_turn_id("in-1");
    EXPECT_EQ(stateErrorOf([&] { validateVoiceOutputTurn(std::nullopt, inputOnly); }), QString());

    // The ids match the snapshot here, so the unspecified state alone causes the refusal.
    EXPECT_EQ(stateErrorOf([&] { validateVoiceOutputTurn(snap, turn(speech::VOICE_ASSISTANT_TURN_STATE_UNSPECIFIED)); }),
        QStringLiteral("Node 返回未知语音 turn 状态"));
    // The run is a single space and both turn ids are empty, which leaves nothing to link the turn
    // to.
    EXPECT_EQ(stateErrorOf([&] { validateVoiceOutputTurn(snap, turn(speech::VOICE_ASSISTANT_TURN_STATE_THINKING, "", " ")); }),
        QStringLiteral("Node 返回无法关联的语音 turn"));
    // One wrong id is enough to break the binding: another output turn, another run, or an output
    // turn with no run.
    for (const auto& unbound : {turn(speech::VOICE_ASSISTANT_TURN_STATE_SPEAKING, "out-2"),
             turn(speech::VOICE_ASSISTANT_TURN_STATE_SPEAKING, "out-1", "run-2"),
             turn(speech::VOICE_ASSISTANT_TURN_STATE_SPEAKING, "out-1", "")}) {
        EXPECT_EQ(stateErrorOf([&] { validateVoiceOutputTurn(snap, unbound); }), QStringLiteral("Node 语音 turn 未绑定当前 snapshot"));
    }
    EXPECT_EQ(stateErrorOf([&] { validateVoiceOutputTurn(std::nullopt, turn(speech::VOICE_ASSISTANT_TURN_STATE_SPEAKING)); }),
        QStringLiteral("Node 语音 turn 未绑定当前 snapshot"));
}

TEST(VoiceOutputRuleTest, FollowsTheTurnAndThePreviousOutput)
{
    const auto snap = speakingSnapshot();
    const auto speaking = turn(speech::VOICE_ASSISTANT_TURN_STATE_SPEAKING);
    const auto completed = turn(speech::VOICE_ASSISTANT_TURN_STATE_COMPLETED);
    using S = speech::VoiceRealtimeOutputState;
    // The previous output, the current turn and the next output are judged together; the snapshot
    // is the same for all rows.
    struct Case {
        std::optional<VoiceOutputEvent> previous;
        VoiceTurnEvent turn;
        VoiceOutputEvent next;
        bool valid;
    };
    // With no previous output, or after a completed one, the next must be a start. Rendered time
    // may not go back: from 40, a progress of 39 is refused. Completion also needs the turn itself
    // to be completed, so 40 to 90 passes with a completed turn and fails with a speaking one.
    const Case cases[] = {
        {std::nullopt, speaking, output(S::VOICE_REALTIME_OUTPUT_STATE_STARTED), true},
        {std::nullopt, speaking, output(S::VOICE_REALTIME_OUTPUT_STATE_PROGRESS, 10), false},
        {output(S::VOICE_REALTIME_OUTPUT_STATE_STARTED), speaking, output(S::VOICE_REALTIME_OUTPUT_STATE_PROGRESS, 40), true},
        {output(S::VOICE_REALTIME_OUTPUT_STATE_PROGRESS, 40), speaking, output(S::VOICE_REALTIME_OUTPUT_STATE_PROGRESS, 39), false},
        {output(S::VOICE_REALTIME_OUTPUT_STATE_PROGRESS, 40), completed, output(S::VOICE_REALTIME_OUTPUT_STATE_COMPLETED, 90), true},
        {output(S::VOICE_REALTIME_OUTPUT_STATE_PROGRESS, 40), speaking, output(S::VOICE_REALTIME_OUTPUT_STATE_COMPLETED, 90), false},
        {output(S::VOICE_REALTIME_OUTPUT_STATE_COMPLETED, 90), speaking, output(S::VOICE_REALTIME_OUTPUT_STATE_STARTED), true},
        {output(S::VOICE_REALTIME_OUTPUT_STATE_COMPLETED, 90), speaking, output(S::VOICE_REALTIME_OUTPUT_STATE_PROGRESS, 99), false},
        {std::nullopt, speaking, output(S::VOICE_REALTIME_OUTPUT_STATE_STARTED, 0, "out-2"), false},
        {std::nullopt, turn(speech::VOICE_ASSISTANT_TURN_STATE_SPEAKING, "out-1", "run-2"),
            output(S::VOICE_REALTIME_OUTPUT_STATE_STARTED), false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        EXPECT_EQ(stateErrorOf([&] { validateVoiceOutput(c.previous, snap, c.turn, c.next); }), c.valid ? QString() : kOutputError)
            << "case " << i;
    }
    // Matching ids on the output do not help when there is no turn to verify it against.
    EXPECT_EQ(stateErrorOf([&] { validateVoiceOutput(std::nullopt, snap, std::nullopt, output(S::VOICE_REALTIME_OUTPUT_STATE_STARTED)); }),
        kOutputError);
}

TEST(VoiceFailureRuleTest, OnlyTheFailedOutputOfTheVerifiedRunIsRecoverable)
{
    const auto snap = speakingSnapshot();
    const auto failedTurn = turn(speech::VOICE_ASSISTANT_TURN_STATE_FAILED);
    const auto failedOutput = output(speech::VOICE_REALTIME_OUTPUT_STATE_FAILED, 20);
    VoiceFailureEvent failure;
    // A real error code is needed for the event to count as a failure at all; the loop at the end
    // shows the codes that do not.
    failure.mutable_error()->set_code(brivanta::client::common::ERROR_CODE_INTERNAL_ERROR);
    failure.set_output_turn_id("out-1");
    failure.set_run_id("run-1");

    EXPECT_TRUE(isRecoverableVoiceOutputFailure(failedOutput, snap, failedTurn, failure));

    // Without output and run ids the failure concerns the input side. The answer is then a plain
    // false, not an exception.
    auto inputOnly = failure;
    inputOnly.clear_output_turn_id();
    inputOnly.clear_run_id();
    inputOnly.set_input_turn_id("in-1");
    EXPECT_FALSE(isRecoverableVoiceOutputFailure(failedOutput, snap, failedTurn, inputOnly));

    // A failure that names an output must follow that output's failed state. A missing output and
    // one still in progress both throw, which differs from the false returned above.
    EXPECT_EQ(stateErrorOf([&] { isRecoverableVoiceOutputFailure(std::nullopt, snap, failedTurn, failure); }),
        QStringLiteral("Node TTS 失败未绑定已验证的输出终态"));
    EXPECT_EQ(stateErrorOf([&] {
        isRecoverableVoiceOutputFailure(output(speech::VOICE_REALTIME_OUTPUT_STATE_PROGRESS), snap, failedTurn, failure);
    }), QStringLiteral("Node TTS 失败未绑定已验证的输出终态"));

    // Both codes mean that no error was given, so such an event is refused as empty, like the
    // default-built one below.
    for (auto code : {brivanta::client::common::ERROR_CODE_UNSPECIFIED, brivanta::client::common::ERROR_CODE_SUCCESS}) {
        auto empty = failure;
        empty.mutable_error()->set_code(code);
        EXPECT_EQ(stateErrorOf([&] { validateVoiceFailure(empty); }), QStringLiteral("Node 返回空语音失败事件"));
    }
    EXPECT_EQ(stateErrorOf([&] { validateVoiceFailure(VoiceFailureEvent()); }), QStringLiteral("Node 返回空语音失败事件"));
}

} // namespace
} // namespace tolvane
