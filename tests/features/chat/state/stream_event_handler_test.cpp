/*
 * Feeds events to the handler one at a time and checks the answer it returns. The handler works
 * from the current answer and a session that carries state between events, so one stream needs the
 * same session throughout and each returned answer passed into the next call. The tests cover text
 * deltas, restarts, snapshot replay, failures, tool calls, sub-agents and plan steps.
 */
#include "features/chat/state/stream_event_handler.h"

#include "core/i18n/i18n_service.h"
#include "testing/coro/wait_for_task.h"

#include "stream_events.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::delta;
using test::ofPhase;

class StreamEventHandlerTest : public ::testing::Test {
protected:
    // Keeps the returned answer for the next call and reuses the session, so a row of calls acts
    // as one stream.
    ChatMessage apply(const StreamEvent& event)
    {
        answer = handler.handleEvent(event, answer, session);
        return answer;
    }

    StreamEventHandler handler;
    StreamSessionState session;
    ChatMessage answer = ChatMessage::assistantPlaceholder(QStringLiteral("t1"), QStringLiteral("a1"));
};

TEST_F(StreamEventHandlerTest, CompletionJoinsBufferedDeltasOrTakesFinalContent)
{
    apply(delta(QStringLiteral("Hel"), QStringLiteral("think ")));
    apply(delta(QStringLiteral("lo")));
    // The completed event brings no text, so the content has to come from the deltas: Hel and lo
    // give Hello, with the thinking text kept apart.
    StreamEvent done = ofPhase(StreamPhase::completed);
    done.usage = UsageInfo{.promptTokens = 3, .completionTokens = 5, .totalTokens = 8};
    apply(done);
    EXPECT_EQ(answer.content, QStringLiteral("Hello"));
    EXPECT_EQ(answer.thinkingContent, QStringLiteral("think "));
    EXPECT_EQ(answer.status, MessageStatus::completed);
    EXPECT_FALSE(answer.isStreaming);
    EXPECT_EQ(answer.completionTokens, 5);

    StreamEventHandler handler2;
    StreamSessionState session2;
    ChatMessage other = ChatMessage::assistantPlaceholder(QStringLiteral("t1"));
    other = handler2.handleEvent(delta(QStringLiteral("draft")), other, session2);
    StreamEvent final = ofPhase(StreamPhase::completed);
    // Final content replaces the gathered text and is not appended to it: draft becomes final.
    final.finalContent = QStringLiteral("final");
    EXPECT_EQ(handler2.handleEvent(final, other, session2).content, QStringLiteral("final"));
}

TEST_F(StreamEventHandlerTest, VisibleContentGoesThroughTheFilter)
{
    // The filter is applied to what the answer shows, so the marker in the delta never reaches the
    // content.
    StreamEventHandler filtering([](const QString& text) { return QString(text).remove(QStringLiteral("<x>")); });
    answer = filtering.handleEvent(delta(QStringLiteral("a<x>b")), answer, session);
    EXPECT_EQ(answer.content, QStringLiteral("ab"));
}

TEST_F(StreamEventHandlerTest, RunStartedResetsTheAnswer)
{
    // Text, reasoning, a tool call, an artifact, a step and an old error are put in place first;
    // without them the checks for emptiness after the restart would prove nothing.
    apply(delta(QStringLiteral("old text"), QStringLiteral("old reasoning")));
    StreamEvent tool = ofPhase(StreamPhase::toolCalling);
    tool.toolCallInfo = ToolCallInfo{.id = QStringLiteral("c1"), .name = QStringLiteral("read")};
    apply(tool);
    StreamEvent artifact = ofPhase(StreamPhase::llmDelta);
    artifact.artifacts = {ArtifactInfo{.artifactId = QStringLiteral("f1")}};
    apply(artifact);
    StreamEvent step = ofPhase(StreamPhase::stepStart);
    step.agentStep = AgentStepInfo{.stepNumber = 1};
    apply(step);
    answer.errorMessage = QStringLiteral("stale");
    answer.providerId = QStringLiteral("p1");

    // The start marker clears what the run produced, but the answer's id and provider stay.
    apply(StreamEvent::startMarker());
    EXPECT_EQ(answer.id, QStringLiteral("a1"));
    EXPECT_EQ(answer.providerId, QStringLiteral("p1"));
    EXPECT_TRUE(answer.content.isEmpty());
    EXPECT_TRUE(answer.thinkingContent.isEmpty());
    EXPECT_TRUE(answer.toolCalls.isEmpty());
    EXPECT_TRUE(answer.artifacts.isEmpty());
    EXPECT_TRUE(answer.agentSteps.isEmpty());
    EXPECT_FALSE(answer.currentStep.has_value());
    EXPECT_FALSE(answer.errorMessage.has_value());
    EXPECT_EQ(answer.currentPhase, StreamPhase::init);

    // The buffers went too: the next delta starts a new text.
    apply(delta(QStringLiteral("new")));
    EXPECT_EQ(answer.content, QStringLiteral("new"));
    EXPECT_TRUE(answer.artifacts.isEmpty());
}

TEST_F(StreamEventHandlerTest, SnapshotReplayIsInvisibleUntilCommitted)
{
    apply(delta(QStringLiteral("before gap")));
    const ChatMessage visible = answer;

    // From begin on, events build a projection in the session. The start marker and both deltas
    // act there, so the visible answer still reads as it did before the gap.
    apply(StreamEvent::snapshotMarker(SnapshotProjection::begin));
    apply(StreamEvent::startMarker());
    apply(delta(QStringLiteral("replayed "), QStringLiteral("why")));
    apply(delta(QStringLiteral("text")));
    EXPECT_TRUE(session.hasProjection());
    EXPECT_EQ(answer.content, visible.content);

    // The id changes while the projection is open. The commit must bring in the replayed text
    // without putting a1 back.
    answer.id = QStringLiteral("stable-a1");
    apply(StreamEvent::snapshotMarker(SnapshotProjection::commit));
    EXPECT_FALSE(session.hasProjection());
    EXPECT_EQ(answer.id, QStringLiteral("stable-a1"));
    EXPECT_EQ(answer.content, QStringLiteral("replayed text"));
    EXPECT_EQ(answer.thinkingContent, QStringLiteral("why"));

    // The committed buffers carry on with live deltas.
    apply(delta(QStringLiteral("!")));
    EXPECT_EQ(answer.content, QStringLiteral("replayed text!"));
}

TEST_F(StreamEventHandlerTest, DiscardedSnapshotLeavesTheAnswer)
{
    apply(delta(QStringLiteral("kept")));
    apply(StreamEvent::snapshotMarker(SnapshotProjection::begin));
    apply(StreamEvent::startMarker());
    apply(delta(QStringLiteral("lost")));
    apply(StreamEvent::snapshotMarker(SnapshotProjection::discard));
    EXPECT_FALSE(session.hasProjection());
    EXPECT_EQ(answer.content, QStringLiteral("kept"));
    // The live text goes on from where it stood before the snapshot, with nothing of the discarded
    // delta in it.
    apply(delta(QStringLiteral("+")));
    EXPECT_EQ(answer.content, QStringLiteral("kept+"));

    // A commit without a projection changes nothing.
    const QString before = answer.content;
    apply(StreamEvent::snapshotMarker(SnapshotProjection::commit));
    EXPECT_EQ(answer.content, before);
}

TEST_F(StreamEventHandlerTest, LaterPhaseClearsTheInterruption)
{
    // A lost connection does not end the answer: it stays streaming and gains a failure, which the
    // next delta clears.
    apply(StreamEvent::connectionInterrupted(AgentFailureInfo{.code = brivanta::client::common::ERROR_CODE_CONNECTION_FAILED}));
    EXPECT_EQ(answer.status, MessageStatus::streaming);
    EXPECT_TRUE(answer.failure.has_value());
    apply(delta(QStringLiteral("back")));
    EXPECT_FALSE(answer.failure.has_value());
    EXPECT_EQ(answer.content, QStringLiteral("back"));
}

TEST_F(StreamEventHandlerTest, TerminalFailures)
{
    struct Case {
        const char* name;
        StreamEvent event;
        MessageStatus status;
        brivanta::client::common::ErrorCode code;
        AgentRecoveryAction recovery;
        bool retryable;
    };
    StreamEvent regenerable = ofPhase(StreamPhase::interrupted);
    // This flag decides the recovery: with it the failure offers retryRun and is retryable,
    // without it the same phase gives contactSupport and is not.
    regenerable.interruption = RunInterruption{.canRegenerate = true};
    const Case cases[] = {
        {"interrupted without details", ofPhase(StreamPhase::interrupted), MessageStatus::error,
            brivanta::client::common::ERROR_CODE_SERVICE_UNAVAILABLE, AgentRecoveryAction::contactSupport, false},
        {"interrupted, can regenerate", regenerable, MessageStatus::error,
            brivanta::client::common::ERROR_CODE_SERVICE_UNAVAILABLE, AgentRecoveryAction::retryRun, true},
        {"error without failure", ofPhase(StreamPhase::error), MessageStatus::error,
            brivanta::client::common::ERROR_CODE_INTERNAL_ERROR, AgentRecoveryAction::contactSupport, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StreamSessionState fresh;
        ChatMessage message = ChatMessage::assistantPlaceholder(QStringLiteral("t"));
        // The old message must be gone afterwards, since a terminal failure is reported through
        // the failure field alone.
        message.errorMessage = QStringLiteral("old");
        message = handler.handleEvent(c.event, message, fresh);
        EXPECT_EQ(message.status, c.status);
        EXPECT_FALSE(message.isStreaming);
        EXPECT_FALSE(message.errorMessage.has_value());
        ASSERT_TRUE(message.failure.has_value());
        EXPECT_EQ(message.failure->code, c.code);
        EXPECT_EQ(message.failure->recoveryAction, c.recovery);
        EXPECT_EQ(message.failure->retryableWithoutChanges, c.retryable);
    }
}

// A skipped retrieval without the node agent's own words explains itself in the language in force.
TEST_F(StreamEventHandlerTest, ASkippedRetrievalSaysWhyInTheLanguageInForce)
{
    setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    // The table stays in force beyond this test unless it is taken back. The destructor does so on
    // leaving the scope, also when an exception ends the test early.
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    // An event without content gets its reason from the table; the one below brings its own text,
    // which wins.
    EXPECT_EQ(apply(ofPhase(StreamPhase::ragSkipped)).errorMessage, QStringLiteral("RAG unavailable: set up an embedding model"));
    StreamEvent told = ofPhase(StreamPhase::ragSkipped);
    told.content = QStringLiteral("index missing");
    EXPECT_EQ(apply(told).errorMessage, QStringLiteral("index missing"));
}

TEST_F(StreamEventHandlerTest, ToolCallDeltasReserveSlotsAndCallsMerge)
{
    // Index 2 on an empty list reserves slots 0 and 1 too, which makes three. Applying the same
    // delta again must not add a fourth.
    StreamEvent first = delta(QString());
    first.toolCallDelta = ToolCallDelta{.index = 2, .id = QString(), .name = QStringLiteral("search")};
    apply(first);
    apply(first);
    EXPECT_EQ(answer.content, QString());

    StreamEvent calling = ofPhase(StreamPhase::toolCalling);
    calling.toolCallInfo = ToolCallInfo{.id = QStringLiteral("c9"), .name = QStringLiteral("search"),
        .arguments = QStringLiteral("{}")};
    apply(calling);
    ASSERT_EQ(answer.toolCalls.size(), 3);
    EXPECT_TRUE(answer.toolCalls[0].name.isEmpty());
    EXPECT_TRUE(answer.toolCalls[1].name.isEmpty());
    EXPECT_EQ(answer.toolCalls[2].id, QStringLiteral("c9"));   // filled the named blank slot

    StreamEvent result = ofPhase(StreamPhase::toolResult);
    // The result is matched by id and brings no arguments, so the merge must keep the earlier ones
    // and not overwrite them with nothing.
    result.toolCallInfo = ToolCallInfo{.id = QStringLiteral("c9"), .result = QStringLiteral("ok"), .success = true};
    apply(result);
    EXPECT_EQ(answer.toolCalls[2].arguments, QStringLiteral("{}"));
    EXPECT_EQ(answer.toolCalls[2].result, QStringLiteral("ok"));
    EXPECT_TRUE(answer.toolCalls[2].success);

    StreamEvent askUser = ofPhase(StreamPhase::toolCalling);
    // ask_user is treated apart: it is not listed itself, and the calls gathered before it leave
    // the answer too.
    askUser.toolCallInfo = ToolCallInfo{.id = QStringLiteral("q"), .name = QStringLiteral("ask_user")};
    apply(askUser);
    EXPECT_TRUE(answer.toolCalls.isEmpty());
}

TEST_F(StreamEventHandlerTest, SubAgentsWithoutIndexSortLast)
{
    // Index 0 stands for no index. The events arrive as z, b, a with 0, 2, 1 and must end as a, b,
    // z: sorted by index, with 0 behind the rest.
    for (auto [id, index] : {std::pair{"z", 0}, std::pair{"b", 2}, std::pair{"a", 1}}) {
        StreamEvent event = ofPhase(StreamPhase::subAgentProgress);
        event.subAgentInfo = SubAgentInfo{.agentId = QString::fromLatin1(id), .agentIndex = index};
        apply(event);
    }
    ASSERT_EQ(answer.subAgentTraces.size(), 3);
    EXPECT_EQ(answer.subAgentTraces[0].agentId, QStringLiteral("a"));
    EXPECT_EQ(answer.subAgentTraces[1].agentId, QStringLiteral("b"));
    EXPECT_EQ(answer.subAgentTraces[2].agentId, QStringLiteral("z"));
}

TEST_F(StreamEventHandlerTest, StepsUpdateThePlan)
{
    StreamEvent plan = ofPhase(StreamPhase::planReady);
    plan.agentPlan = AgentPlan{.objective = QStringLiteral("o"),
        .steps = {AgentPlanStep{.stepNumber = 1, .status = AgentPlanStepStatus::pending},
            AgentPlanStep{.stepNumber = 2, .status = AgentPlanStepStatus::pending}}};
    apply(plan);
    StreamEvent start = ofPhase(StreamPhase::stepStart);
    // Step numbers count from 1 and list positions from 0, so step 2 is steps[1]. Starting it
    // leaves the earlier step pending.
    start.agentStep = AgentStepInfo{.stepNumber = 2, .description = QStringLiteral("second")};
    apply(start);
    EXPECT_EQ(answer.agentPlan->steps[1].status, AgentPlanStepStatus::running);
    EXPECT_EQ(answer.agentPlan->steps[0].status, AgentPlanStepStatus::pending);
    StreamEvent done = ofPhase(StreamPhase::stepDone);
    // This event has no description. It must merge into the entry stepStart made for step 2, which
    // leaves one step holding both second and ok.
    done.agentStep = AgentStepInfo{.stepNumber = 2, .resultSummary = QStringLiteral("ok")};
    apply(done);
    EXPECT_EQ(answer.agentPlan->steps[1].status, AgentPlanStepStatus::completed);
    ASSERT_EQ(answer.agentSteps.size(), 1);
    EXPECT_EQ(answer.agentSteps[0].description, QStringLiteral("second"));
    EXPECT_EQ(answer.agentSteps[0].resultSummary, QStringLiteral("ok"));
}

} // namespace
} // namespace tolvane
