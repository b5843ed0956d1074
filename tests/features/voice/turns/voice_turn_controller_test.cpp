/*
 * Checks the life of a locally composed voice turn: a final transcript is submitted as a run, the
 * run's outcome and the spoken output are followed separately, and the turn ends when both are
 * settled or something contradicts it. Rig plays the chat side, logging submissions and releases
 * and keeping each run's outcome for the test to complete. A test binds first, changes `session`,
 * then calls offer(), which passes the state to the controller and drains the event loop.
 * Completing an outcome needs a settle() of its own, because the controller resumes through
 * events.
 */
#include "features/voice/state/turns/voice_turn_controller.h"

#include "voice_turn_fixture.h"

#include "core/async/error_text.h"

#include "testing/fake_clock/fake_clock.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <map>

namespace tolvane::test {
namespace {

// The chat side as the controller sees it: each submission starts a run whose outcome the test
// settles; `bindTo` lets a receipt name another input turn.
struct Rig {
    // Unlike the cloud rig this one doesn't bind, so that a test can first set `bindTo` or the
    // inactivity sequence that bind() will see.
    Rig()
    {
        VoiceTurnDependencies deps;
        // Reads the field on each call, so clearing `owner` after bind() acts as an account switch
        // in the middle of a conversation.
        deps.isOwner = [this](const VoiceConversationIdentity&) { return owner; };
        deps.submit = [this](VoiceTurnCommand command) -> QCoro::Task<VoiceRunReceipt> {
            submitted.push_back(command.input.inputTurnId + ":" + command.transcript.toStdString());
            VoiceRunReceipt receipt;
            // The run id follows from the input turn: "turn-1" gives "run-turn-1", which is the
            // key tests use in `outcomes` and expect in `released`.
            receipt.runId = "run-" + command.input.inputTurnId;
            receipt.binding = command.input.binding();
            if (!bindTo.empty()) {
                receipt.binding.inputTurnId = bindTo;
            }
            receipt.outcome = std::make_shared<OneShot<MessageSendOutcome>>();
            // The map and the receipt share one OneShot, so completing it through the map settles
            // the run the controller is waiting on.
            outcomes[receipt.runId] = receipt.outcome;
            receipt.release = [this, runId = receipt.runId]() -> QCoro::Task<void> {
                released.push_back(runId);
                co_return;
            };
            co_return receipt;
        };
        deps.closeSession = [this]() -> QCoro::Task<void> {
            ++closes;
            co_return;
        };
        turns = std::make_unique<VoiceTurnController>(std::move(deps));
    }

    void bind() { turns->bind(conversationIdentity(), session); }
    void offer()
    {
        turns->accept(session);
        settle();
    }
    // Static so that a test which builds its own controller can drain events without a Rig.
    static void settle()
    {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
        }
    }
    VoiceTurnPhase phase() const { return turns->state().phase; }
    QString error() const { return turns->state().error ? describeError(turns->state().error) : QString(); }

    // Constructed before the controller and destroyed after it, so the controller lives entirely
    // under the fake clock.
    ScopedFakeClock clock;
    VoiceSessionState session = sessionState();
    bool owner = true;
    std::string bindTo;
    std::vector<std::string> submitted;
    std::vector<std::string> released;
    std::map<std::string, std::shared_ptr<OneShot<MessageSendOutcome>>> outcomes;
    int closes = 0;
    std::unique_ptr<VoiceTurnController> turns;
};

TEST(VoiceTurnControllerTest, AFinalOfferedAgainAndAgainIsOneRunFollowedToItsSpokenEnd)
{
    Rig rig;
    rig.bind();
    EXPECT_EQ(rig.phase(), VoiceTurnPhase::waitingInput);
    rig.session.turn = turnEvent(sp::VOICE_ASSISTANT_TURN_STATE_TRANSCRIBING, "turn-1");
    rig.offer();
    EXPECT_EQ(rig.phase(), VoiceTurnPhase::transcribing);

    rig.session.finalTranscripts = {finalFor("turn-1", "几点了")};
    // The session state repeats finals it has already reported, so the controller has to recognise
    // them. Ten offers must leave exactly one entry in `submitted`.
    for (int i = 0; i < 10; ++i) {
        rig.offer();
    }
    EXPECT_EQ(rig.submitted, std::vector<std::string>{"turn-1:几点了"});
    EXPECT_EQ(rig.phase(), VoiceTurnPhase::executing);
    EXPECT_EQ(rig.turns->state().runId, "run-turn-1");

    // The output event carries no run id. The turn event is what ties "out-1" to "run-turn-1", so
    // both are set before the offer.
    rig.session.turn = turnEvent(sp::VOICE_ASSISTANT_TURN_STATE_SPEAKING, "turn-1", "run-turn-1", "out-1");
    rig.session.output = outputEvent(sp::VOICE_REALTIME_OUTPUT_STATE_STARTED, "out-1");
    rig.offer();
    EXPECT_EQ(rig.phase(), VoiceTurnPhase::speaking);
    EXPECT_EQ(rig.turns->state().outputTurnId, "out-1");

    rig.outcomes["run-turn-1"]->complete(MessageSendOutcome::completed);
    rig.settle();
    EXPECT_EQ(rig.phase(), VoiceTurnPhase::speaking);   // the answer still plays
    // The run has completed already, so the end of the output is the last thing the turn was
    // waiting for, and it goes back to waitingInput.
    rig.session.output = outputEvent(sp::VOICE_REALTIME_OUTPUT_STATE_COMPLETED, "out-1");
    rig.offer();
    EXPECT_EQ(rig.phase(), VoiceTurnPhase::waitingInput);
    EXPECT_EQ(rig.turns->state().runOutcome, MessageSendOutcome::completed);
    EXPECT_FALSE(rig.turns->state().error);

    // A second input turn advances: the first one's receipt is let go.
    rig.session.finalTranscripts.push_back(finalFor("turn-2", "明天呢"));
    rig.offer();
    EXPECT_EQ(rig.submitted.size(), 2u);
    EXPECT_EQ(rig.released, std::vector<std::string>{"run-turn-1"});
    EXPECT_EQ(rig.turns->state().input->inputTurnId, "turn-2");
}

// Failed and cancelled runs put an error on the turn but keep the conversation bound, so the user
// can simply speak again. A completed run without output waits in waitingOutput instead.
TEST(VoiceTurnControllerTest, OutcomesAndOutputsOfATurn)
{
    struct Case {
        const char* name;
        MessageSendOutcome outcome;
        std::optional<sp::VoiceRealtimeOutputState> outputBefore;   // ended before the run
        VoiceTurnPhase phase;
        const char* error;
    };
    const Case cases[] = {
        {"completed, nothing spoken yet", MessageSendOutcome::completed, std::nullopt, VoiceTurnPhase::waitingOutput, ""},
        {"completed after the answer ended", MessageSendOutcome::completed, sp::VOICE_REALTIME_OUTPUT_STATE_COMPLETED,
            VoiceTurnPhase::waitingInput, ""},
        {"failed run", MessageSendOutcome::failed, std::nullopt, VoiceTurnPhase::waitingInput, "本轮 Agent 未完成：failed"},
        {"cancelled run", MessageSendOutcome::cancelled, std::nullopt, VoiceTurnPhase::waitingInput,
            "本轮 Agent 未完成：cancelled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.bind();
        rig.session.finalTranscripts = {finalFor("turn-1", "你好")};
        rig.offer();
        // Reverses the usual order: the output ends before the run does. When the run then
        // completes nothing is left to wait for, so the phase is waitingInput and not
        // waitingOutput.
        if (c.outputBefore) {
            rig.session.turn = turnEvent(sp::VOICE_ASSISTANT_TURN_STATE_SPEAKING, "turn-1", "run-turn-1", "out-1");
            rig.session.output = outputEvent(*c.outputBefore, "out-1");
            rig.offer();
        }
        rig.outcomes["run-turn-1"]->complete(c.outcome);
        rig.settle();
        EXPECT_EQ(rig.phase(), c.phase);
        EXPECT_EQ(rig.error(), QString::fromUtf8(c.error));
        EXPECT_TRUE(rig.turns->state().bound());
    }
}

TEST(VoiceTurnControllerTest, AFailedSpokenAnswerIsAnOutputFailure)
{
    Rig rig;
    rig.bind();
    rig.session.finalTranscripts = {finalFor("turn-1", "你好")};
    rig.offer();
    rig.session.turn = turnEvent(sp::VOICE_ASSISTANT_TURN_STATE_SPEAKING, "turn-1", "run-turn-1", "out-1");
    rig.session.output = outputEvent(sp::VOICE_REALTIME_OUTPUT_STATE_FAILED, "out-1");
    rig.offer();
    // Kept to compare after the second offer. Two exception_ptr values are equal only when they
    // refer to the same exception object, so a freshly made error of the same kind would fail the
    // check.
    const std::exception_ptr first = rig.turns->state().error;
    rig.offer();
    EXPECT_EQ(rig.phase(), VoiceTurnPhase::waitingInput);
    ASSERT_TRUE(first);
    EXPECT_EQ(rig.turns->state().error, first);   // offered again, not published again
    EXPECT_THROW(std::rethrow_exception(first), SpeechOutputFailure);

    // Output of another run, or while no run is known, changes nothing.
    Rig other;
    other.bind();
    other.session.finalTranscripts = {finalFor("turn-1", "你好")};
    other.offer();
    // The input turn matches but the run doesn't, so the output must not move the turn to
    // speaking.
    other.session.turn = turnEvent(sp::VOICE_ASSISTANT_TURN_STATE_SPEAKING, "turn-1", "run-elsewhere", "out-1");
    other.session.output = outputEvent(sp::VOICE_REALTIME_OUTPUT_STATE_STARTED, "out-1");
    other.offer();
    EXPECT_EQ(other.phase(), VoiceTurnPhase::executing);
}

// Each block breaks one identity rule and uses a new Rig, because a conversation that has failed
// is no longer bound and can't serve the next block.
TEST(VoiceTurnControllerTest, InconsistentTurnsEndTheConversation)
{
    {
        SCOPED_TRACE("another text for the same input turn");
        Rig rig;
        rig.bind();
        rig.session.finalTranscripts = {finalFor("turn-1", "开灯")};
        rig.offer();
        // Replaces the list instead of adding to it: same turn id, different text. A repeated
        // final is ignored only when its text is the same as well.
        rig.session.finalTranscripts = {finalFor("turn-1", "关灯")};
        rig.offer();
        EXPECT_EQ(rig.phase(), VoiceTurnPhase::failed);
        EXPECT_EQ(rig.error(), QStringLiteral("同一语音回合返回了不同正文"));
        EXPECT_FALSE(rig.turns->state().bound());
    }
    {
        SCOPED_TRACE("a receipt for another input turn");
        Rig rig;
        // The submission for turn-1 now answers with a receipt bound to turn-9. The run has
        // started by then, so besides reporting the error the controller must release
        // "run-turn-1".
        rig.bindTo = "turn-9";
        rig.bind();
        rig.session.finalTranscripts = {finalFor("turn-1", "开灯")};
        rig.offer();
        EXPECT_EQ(rig.error(), QStringLiteral("Agent Run 回执与语音输入回合不一致"));
        EXPECT_EQ(rig.released, std::vector<std::string>{"run-turn-1"});
    }
    {
        SCOPED_TRACE("the owner went away");
        Rig rig;
        rig.bind();
        // No transcript is offered, so accepting a state is enough to notice the lost ownership.
        rig.owner = false;
        rig.offer();
        EXPECT_EQ(rig.error(), QStringLiteral("语音所属账户或工作区已切换"));
    }
    {
        SCOPED_TRACE("a snapshot of another session");
        Rig rig;
        rig.bind();
        // The session id still matches and only the generation moves from "gen-1" to "gen-2", so
        // the id alone doesn't identify a session.
        rig.session.snapshot->set_session_generation("gen-2");
        rig.offer();
        EXPECT_EQ(rig.error(), QStringLiteral("语音事件与当前会话身份不一致"));
    }
    {
        SCOPED_TRACE("binding twice");
        Rig rig;
        rig.bind();
        EXPECT_THROW(rig.bind(), StateError);
    }
}

// The cap is inclusive: 1024 distinct input turns are accepted and the next one ends the
// conversation with an error.
TEST(VoiceTurnControllerTest, TheTurnCapIs1024InputTurns)
{
    Rig rig;
    rig.bind();
    for (int i = 1; i <= 1024; ++i) {
        rig.session.finalTranscripts.push_back(finalFor("turn-" + std::to_string(i), "第" + std::to_string(i) + "句"));
    }
    // One offer carries all 1024 finals, and the controller has to walk the list to its end,
    // leaving turn-1024 as the current input.
    rig.offer();
    EXPECT_TRUE(rig.turns->state().bound());
    EXPECT_EQ(rig.turns->state().input->inputTurnId, "turn-1024");

    // The list now holds 1025 finals, 1024 of them known. Only the new id counts towards the cap,
    // so this single addition is what fails.
    rig.session.finalTranscripts.push_back(finalFor("turn-1025", "再一句"));
    rig.offer();
    EXPECT_EQ(rig.phase(), VoiceTurnPhase::failed);
    EXPECT_EQ(rig.error(), QStringLiteral("当前连续语音会话已达到回合上限，请重新开始"));
}

TEST(VoiceTurnControllerTest, BargeInLetsTheRunGoAndItsLateOutcomeChangesNothing)
{
    Rig rig;
    rig.bind();
    rig.session.finalTranscripts = {finalFor("turn-1", "讲个故事")};
    rig.offer();
    ASSERT_EQ(rig.phase(), VoiceTurnPhase::executing);

    rig.session.turn = turnEvent(sp::VOICE_ASSISTANT_TURN_STATE_INTERRUPTED, "turn-1", "run-turn-1");
    rig.offer();
    // The same interruption is offered twice, yet the run may be released only once.
    rig.offer();
    EXPECT_EQ(rig.phase(), VoiceTurnPhase::interrupting);
    EXPECT_EQ(rig.released, std::vector<std::string>{"run-turn-1"});

    // The outcome arrives after the run was let go. In a followed run a failure would set an error
    // and return to waitingInput; here it must do neither.
    rig.outcomes["run-turn-1"]->complete(MessageSendOutcome::failed);
    rig.settle();
    EXPECT_EQ(rig.phase(), VoiceTurnPhase::interrupting);
    EXPECT_FALSE(rig.turns->state().error);

    // The next input turn takes over.
    rig.session.turn = turnEvent(sp::VOICE_ASSISTANT_TURN_STATE_LISTENING, "turn-2");
    rig.offer();
    EXPECT_EQ(rig.phase(), VoiceTurnPhase::waitingInput);
    EXPECT_EQ(rig.turns->state().input->inputTurnId, "turn-2");
}

// Follows the inactivity sequence through three situations: 1 arrives during an input turn and is
// used up, 2 arrives during playback and is held back, and 2 then closes the session once nothing
// is active.
TEST(VoiceTurnControllerTest, OnlyANewSilenceWhileIdleEndsTheConversation)
{
    Rig rig;
    // The value present at bind() is the baseline, so only a later number counts as a new silence.
    rig.session.inactivitySequence = 0;
    rig.bind();
    rig.session.inactivitySequence = 1;   // seen before the turn below began
    rig.session.snapshot->set_active_input_turn_id("turn-1");
    rig.session.turn = turnEvent(sp::VOICE_ASSISTANT_TURN_STATE_LISTENING, "turn-1");
    rig.offer();
    EXPECT_EQ(rig.phase(), VoiceTurnPhase::waitingInput);
    EXPECT_EQ(rig.closes, 0);

    // The session is idle now, but sequence 1 was already taken in while the input turn was
    // active, so it can't close the conversation afterwards.
    rig.session.snapshot->clear_active_input_turn_id();
    rig.offer();   // the same observation again: nothing
    EXPECT_EQ(rig.closes, 0);

    rig.session.inactivitySequence = 2;
    rig.session.snapshot->set_active_output_turn_id("out-1");
    rig.offer();   // something still plays
    EXPECT_EQ(rig.closes, 0);

    rig.session.snapshot->clear_active_output_turn_id();
    // The sequence is still 2. A silence held back by playback remains valid, unlike one seen
    // during an input turn, so clearing the output is enough to close.
    rig.offer();
    EXPECT_EQ(rig.closes, 1);
    EXPECT_EQ(rig.phase(), VoiceTurnPhase::stopped);
    EXPECT_FALSE(rig.turns->state().error);
    EXPECT_FALSE(rig.turns->state().bound());
}

TEST(VoiceTurnControllerTest, EndWaitsAtMostThreeSecondsForAHangingRelease)
{
    // Declared before the controller so that the time limit inside end() is measured on this clock
    // and is passed by advance() without real waiting.
    ScopedFakeClock clock;
    auto hang = std::make_shared<OneShot<Unit>>();
    VoiceTurnDependencies deps;
    deps.isOwner = [](const VoiceConversationIdentity&) { return true; };
    deps.submit = [hang](VoiceTurnCommand command) -> QCoro::Task<VoiceRunReceipt> {
        VoiceRunReceipt receipt;
        receipt.runId = "run-1";
        receipt.binding = command.input.binding();
        receipt.outcome = std::make_shared<OneShot<MessageSendOutcome>>();
        // Awaits a OneShot the test holds, so the release stays pending until the test completes
        // it.
        receipt.release = [hang]() -> QCoro::Task<void> { co_await hang->wait(); };
        co_return receipt;
    };
    deps.closeSession = []() -> QCoro::Task<void> { co_return; };
    VoiceTurnController turns(std::move(deps));
    VoiceSessionState session = sessionState();
    turns.bind(conversationIdentity(), session);
    session.finalTranscripts = {finalFor("turn-1", "你好")};
    turns.accept(session);
    Rig::settle();
    ASSERT_EQ(turns.state().phase, VoiceTurnPhase::executing);

    bool ended = false;
    // The lambda has no captures on purpose: the closure is a temporary that is gone after this
    // statement, while the coroutine is still suspended in end(). Its reference parameters point
    // to locals of the test, which outlive it.
    [](VoiceTurnController& t, bool& done) -> QCoro::Task<void> {
        co_await t.end();
        done = true;
    }(turns, ended);
    // The phase is already stopped while end() still waits for the release, so the visible state
    // doesn't depend on the release finishing.
    EXPECT_EQ(turns.state().phase, VoiceTurnPhase::stopped);
    // The limit is tested from both sides: at 2999 ms end() is still waiting, and 1 ms more makes
    // 3000 and lets it return.
    clock.advance(2'999);
    Rig::settle();
    EXPECT_FALSE(ended);
    clock.advance(1);
    Rig::settle();
    EXPECT_TRUE(ended);
    // The release ends at last, long after the wait for it was given up: nothing changes.
    hang->complete(Unit{});
    Rig::settle();
    EXPECT_EQ(turns.state().phase, VoiceTurnPhase::stopped);
}

} // namespace
} // namespace tolvane::test
