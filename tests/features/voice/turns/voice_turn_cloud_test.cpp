/*
 * Drives a VoiceTurnController through cloud realtime turns, where the run is already bound in the
 * session state instead of being started by a submit. CloudRig supplies fake dependencies that log
 * submissions, observations and releases; a test edits `session`, calls offer() to hand it over
 * and drain the event loop, then compares the controller's state and the logs. The fake
 * observation reads `receiptRunId` and `origin` when it runs, so a test must bend them before the
 * first offer.
 */
#include "features/voice/state/turns/voice_turn_controller.h"

#include "voice_turn_fixture.h"

#include "core/async/error_text.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

// Keeps the ids of sessionState() and switches only the execution, so the session still matches
// conversationIdentity() when it is bound.
VoiceSessionState cloudSession()
{
    VoiceSessionState s = sessionState();
    s.snapshot->set_execution(sp::VOICE_CONVERSATION_EXECUTION_CLOUD_REALTIME);
    return s;
}

sp::VoiceCloudOutputBufferEvent cloudOutput(sp::VoiceCloudOutputBufferState state, const std::string& runId = "run-1")
{
    sp::VoiceCloudOutputBufferEvent output;
    output.set_input_turn_id("in-1");
    output.set_run_id(runId);
    output.set_output_turn_id("out-1");
    output.set_state(state);
    return output;
}

// The chat side of cloud turns: each observation answers with a receipt the test may bend.
struct CloudRig {
    // The fakes capture `this`, so a rig must stay where it was built. Member initializers run
    // before this body, which is why `session` can already be bound here.
    CloudRig()
    {
        VoiceTurnDependencies deps;
        deps.isOwner = [](const VoiceConversationIdentity&) { return true; };
        deps.submit = [this](VoiceTurnCommand command) -> QCoro::Task<VoiceRunReceipt> {
            submitted.push_back(command.input.inputTurnId);
            co_return VoiceRunReceipt{};
        };
        deps.observeCloud = [this](CloudVoiceTurnCommand command) -> QCoro::Task<VoiceRunReceipt> {
            observed.push_back(command.input.inputTurnId + ":" + command.runId);
            VoiceRunReceipt receipt;
            receipt.runId = receiptRunId.empty() ? command.runId : receiptRunId;
            receipt.binding = {RunInputOrigin::nativeAudio, command.input.sessionId, command.input.sessionGeneration,
                command.input.inputTurnId};
            // Overwrites the origin set just above. With the default both are nativeAudio, so only
            // a test that changes `origin` gets a mismatching receipt.
            receipt.binding.origin = origin;
            receipt.outcome = std::make_shared<OneShot<MessageSendOutcome>>();
            // The id is copied into the closure, so the log shows what the receipt claimed:
            // "run-other" in the bent case, although the command named "run-1".
            receipt.release = [this, runId = receipt.runId]() -> QCoro::Task<void> {
                released.push_back(runId);
                co_return;
            };
            co_return receipt;
        };
        deps.closeSession = []() -> QCoro::Task<void> { co_return; };
        turns = std::make_unique<VoiceTurnController>(std::move(deps));
        VoiceConversationIdentity conversation = conversationIdentity();
        conversation.providerId.clear();
        turns->bind(conversation, session);
    }

    void offer()
    {
        turns->accept(session);
        // Handling one event can post another, so a single pass may stop halfway through a chain
        // of coroutines. Five passes are a fixed budget and not a wait for a condition.
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
        }
    }
    QString error() const { return turns->state().error ? describeError(turns->state().error) : QString(); }

    VoiceSessionState session = cloudSession();
    std::string receiptRunId;
    RunInputOrigin origin = RunInputOrigin::nativeAudio;
    std::vector<std::string> submitted;
    std::vector<std::string> observed;
    std::vector<std::string> released;
    // Declared last and so destroyed first, while the logs its callbacks write to still exist.
    std::unique_ptr<VoiceTurnController> turns;
};

TEST(VoiceTurnCloudTest, ABoundCloudRunIsObservedOnceAndTheCloudOutputMovesTheTurn)
{
    CloudRig rig;
    rig.session.finalTranscripts = {finalFor("in-1", "几点了")};
    rig.session.cloud.runs = {{"session-1", "gen-1", "in-1", "run-1"}};
    rig.offer();
    rig.offer();
    EXPECT_TRUE(rig.submitted.empty()) << "the node started the run: a final is never sent again";
    EXPECT_EQ(rig.observed, std::vector<std::string>{"in-1:run-1"});
    EXPECT_EQ(rig.turns->state().phase, VoiceTurnPhase::executing);
    EXPECT_EQ(rig.turns->state().runId, "run-1");

    rig.session.cloud.output = cloudOutput(sp::VOICE_CLOUD_OUTPUT_BUFFER_STATE_STARTED);
    rig.offer();
    EXPECT_EQ(rig.turns->state().phase, VoiceTurnPhase::speaking);
    EXPECT_EQ(rig.turns->state().outputTurnId, "out-1");
    // The rig never completes the receipt's outcome, so the drained output alone brings the turn
    // back to waitingInput.
    rig.session.cloud.output = cloudOutput(sp::VOICE_CLOUD_OUTPUT_BUFFER_STATE_DRAINED);
    rig.offer();
    EXPECT_EQ(rig.turns->state().phase, VoiceTurnPhase::waitingInput);

    // An output of another run leaves the turn alone.
    rig.session.cloud.output = cloudOutput(sp::VOICE_CLOUD_OUTPUT_BUFFER_STATE_STARTED, "run-9");
    rig.offer();
    EXPECT_EQ(rig.turns->state().phase, VoiceTurnPhase::waitingInput);
}

TEST(VoiceTurnCloudTest, ConflictingRunsAndForeignReceiptsEndTheConversation)
{
    // `released` is the exact expected log: a rejected receipt must still be let go, under the run
    // id that the receipt itself carries.
    const struct {
        const char* name;
        std::function<void(CloudRig&)> arrange;
        const char* error;
        std::vector<std::string> released;
    } cases[] = {
        {"a second run for the same input",
            [](CloudRig& rig) {
                rig.session.cloud.runs.push_back({"session-1", "gen-1", "in-1", "run-2"});
            },
            "同一云音频回合关联了不同 Run", {"run-1"}},
        {"a receipt for another run", [](CloudRig& rig) { rig.receiptRunId = "run-other"; },
            "云音频 Run 观察回执身份不一致", {"run-other"}},
        {"a receipt of a typed run", [](CloudRig& rig) { rig.origin = RunInputOrigin::voice; },
            "云音频 Run 观察回执身份不一致", {"run-1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CloudRig rig;
        rig.session.cloud.runs = {{"session-1", "gen-1", "in-1", "run-1"}};
        c.arrange(rig);
        rig.offer();
        // A failed conversation is offered the same state again; a second release would make the
        // log longer than the one expected entry.
        rig.offer();
        EXPECT_EQ(rig.turns->state().phase, VoiceTurnPhase::failed);
        EXPECT_EQ(rig.error(), QString::fromUtf8(c.error));
        EXPECT_EQ(rig.released, c.released);
    }
}

} // namespace
} // namespace tolvane::test
