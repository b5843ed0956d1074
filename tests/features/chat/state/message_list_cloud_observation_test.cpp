/*
 * Drives a MessageListNotifier over a fake backend while it follows a run that it did not send
 * itself. The fixture's history, run record and audio binding agree with one another, and each
 * refusal case breaks one part of that agreement. A test opens the thread, calls observe() for a
 * receipt and pushes events by hand through backend.events. It then reads the end of the
 * observation from the receipt's outcome and what the user would see from the list. The current
 * flag is shared with the request, so a test can withdraw the caller's claim at any point.
 */
#include "features/chat/state/background_run_registry.h"
#include "features/chat/state/message_list_notifier.h"

#include "fake_message_list_backend.h"

#include "core/utils/app_errors.h"
#include "fake_clock/fake_clock.h"
#include "testing/coro/wait_for_task.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <functional>

namespace tolvane {
namespace {

namespace llm = brivanta::facade::llm;

// The thread id appears again as a plain string in the protobuf runs below, and the two must stay
// equal for a run to belong to this thread.
const MessageListScope kThread{QStringLiteral("p1"), QStringLiteral("thread-a")};
// These ids match the defaults in audioQuestion(). An observation is accepted only while the
// binding and the stored question agree.
const RunInputBinding kInput{RunInputOrigin::nativeAudio, "media-1", "gen-1", "in-1"};

// Passing another inputTurnId gives a question whose audio no longer matches kInput, which is how
// one refusal case is built.
ChatMessage audioQuestion(const QString& inputTurnId = QStringLiteral("in-1"))
{
    ChatMessage user = ChatMessage::userTurn(kThread.threadId, QString());
    // Fixed so that it equals the userMessageId of the fixture's run record.
    user.id = QStringLiteral("u1");
    user.nativeAudio = NativeAudioMessage{QStringLiteral("media-1"), QStringLiteral("gen-1"), inputTurnId,
        NativeAudioTranscript::available, QStringLiteral("明天天气")};
    return user;
}

// An empty messageId is accepted as belonging to the answer being followed. Only an event that
// names a different answer makes the run fail.
StreamEvent eventOf(StreamPhase phase, const QString& content = {}, const QString& messageId = {})
{
    StreamEvent event;
    event.phase = phase;
    event.content = content;
    event.messageId = messageId;
    return event;
}

// Public: the case tables arrange it through a reference.
class MessageListCloudObservationTest : public ::testing::Test {
public:
    // Sets up the accepted case: run-c belongs to kThread, its question u1 is in the history and
    // its answer will be a1. The answer is not stored yet, so an a1 in the list comes from the
    // observation until persistAnswer() is called.
    MessageListCloudObservationTest()
    {
        backend.history.insert(kThread.threadId, {audioQuestion()});
        backend.runRecord.runId = QStringLiteral("run-c");
        backend.runRecord.threadId = kThread.threadId;
        backend.runRecord.userMessageId = QStringLiteral("u1");
        backend.runRecord.assistantMessageId = QStringLiteral("a1");
    }

    void open()
    {
        // The event loop runs after the scope is set, so that loading and run lookup queued there
        // are finished before the test goes on.
        list.setScope(kThread);
        QCoreApplication::processEvents();
    }

    // Returns as soon as the run is being followed, not when it ends; the end arrives through
    // receipt.outcome. A refusal comes out of this call as a StateError.
    CloudRunReceipt observe()
    {
        // The lambda reads the member each time it is called, so changing current later also
        // affects an observation already under way.
        CloudRunRequest request{QStringLiteral("run-c"), kThread.threadId, kInput, [this] { return current; }};
        return testing::waitForTask(list.observeCloudVoiceRun(std::move(request)));
    }

    // Returns a copy, so call it again after each event. A missing answer records a failure and
    // yields an empty message instead of stopping the test.
    ChatMessage answer() const
    {
        for (const ChatMessage& message : list.messages())
            if (message.id == QStringLiteral("a1"))
                return message;
        ADD_FAILURE() << "no answer a1 in the list";
        return {};
    }

    // The answer as the node agent stored it.
    void persistAnswer(const QString& content)
    {
        // Replaces the thread's whole history. Call it before the event that ends the run, because
        // the list may read the history as part of ending.
        ChatMessage stored = ChatMessage::assistantPlaceholder(kThread.threadId, QStringLiteral("a1"));
        stored = stored.copyWith({.content = content, .isStreaming = false, .status = MessageStatus::completed});
        backend.history[kThread.threadId] = {audioQuestion(), stored};
    }

    ScopedFakeClock fakeClock;
    FakeMessageListBackend backend;
    BackgroundRunRegistry registry;
    // Declared after the backend and the registry because it is built from both and must be
    // destroyed before them.
    MessageListNotifier list{backend, registry};
    bool current = true;
};

TEST_F(MessageListCloudObservationTest, LiveEventsStreamIntoTheAnswerUntilTheRunEnds)
{
    open();
    const CloudRunReceipt receipt = observe();
    EXPECT_EQ(receipt.runId, QStringLiteral("run-c"));
    EXPECT_EQ(receipt.binding.origin, RunInputOrigin::nativeAudio);
    EXPECT_EQ(receipt.binding.inputTurnId, "in-1");
    // The run is joined by resuming it once under its own id.
    EXPECT_EQ(backend.resumed, QList<std::string>{"run-c"});
    EXPECT_TRUE(list.isGenerating());
    EXPECT_EQ(list.activeRunId(), QStringLiteral("run-c"));
    EXPECT_TRUE(answer().isStreaming);

    backend.events->add(eventOf(StreamPhase::llmDelta, QStringLiteral("明天晴")));
    EXPECT_EQ(answer().content, QStringLiteral("明天晴"));
    EXPECT_FALSE(receipt.outcome->isDone());

    // The stored text is in place before the completed event, so a history read caused by that
    // event finds the finished answer.
    persistAnswer(QStringLiteral("明天晴，25 度"));
    backend.events->add(eventOf(StreamPhase::completed, QStringLiteral("明天晴，25 度")));
    ASSERT_TRUE(receipt.outcome->isDone());
    EXPECT_EQ(*receipt.outcome->value(), MessageSendOutcome::completed);
    // One question and one answer: the stored a1 must merge with the streamed a1 and not appear as
    // a third message.
    EXPECT_EQ(list.messages().size(), 2);
    EXPECT_EQ(answer().content, QStringLiteral("明天晴，25 度"));
    EXPECT_EQ(answer().status, MessageStatus::completed);
    EXPECT_FALSE(answer().isStreaming);
    EXPECT_FALSE(list.isGenerating());
    EXPECT_TRUE(list.activeRunId().isEmpty());
}

TEST_F(MessageListCloudObservationTest, ARunTheListAlreadyFollowsIsTakenOverNotFollowedTwice)
{
    // With this run listed as running, open() alone makes the list resume it, before any
    // observation exists.
    llm::Run going;
    going.set_run_id("run-c");
    going.set_thread_id("thread-a");
    going.set_status(llm::RUN_STATUS_RUNNING);
    going.set_assistant_message_id("a1");
    backend.runs = {going};
    open();
    ASSERT_EQ(backend.resumed, QList<std::string>{"run-c"});
    // Kept because the next resume puts a new stream into backend.events, and the test still needs
    // the old one.
    const auto listsOwn = backend.events;

    const CloudRunReceipt receipt = observe();
    EXPECT_TRUE(listsOwn->isCancelled());
    // Text on the replaced stream must be lost. If both streams were read, the answer would hold
    // both words instead of just "once".
    listsOwn->add(eventOf(StreamPhase::llmDelta, QStringLiteral("twice")));
    backend.events->add(eventOf(StreamPhase::llmDelta, QStringLiteral("once")));
    EXPECT_EQ(answer().content, QStringLiteral("once"));

    // A rebuild of the list takes the run back: the observation ends, the list follows alone.
    registry.track({kThread.projectId, kThread.threadId, QStringLiteral("run-c")});
    QCoreApplication::processEvents();
    ASSERT_TRUE(receipt.outcome->isDone());
    EXPECT_EQ(*receipt.outcome->value(), MessageSendOutcome::superseded);
    // One resume from opening the thread, one from observe() and one from the list taking the run
    // back.
    EXPECT_EQ(backend.resumed.size(), 3);
    EXPECT_EQ(list.activeRunId(), QStringLiteral("run-c"));
}

TEST_F(MessageListCloudObservationTest, ARunThatDoesNotFitIsRefusedAndNothingIsFollowed)
{
    struct Case {
        const char* name;
        std::function<void(MessageListCloudObservationTest&)> arrange;
        QString error;
    };
    // Each entry breaks one condition and names the exact refusal text. Some conditions share a
    // text, so the case name in the trace tells them apart.
    const QList<Case> cases{
        {"run of another thread", [](auto& t) { t.backend.runRecord.threadId = QStringLiteral("thread-b"); },
            QStringLiteral("云语音 Run 与原输入身份不一致")},
        {"record of another run", [](auto& t) { t.backend.runRecord.runId = QStringLiteral("run-x"); },
            QStringLiteral("云语音 Run 与原输入身份不一致")},
        {"question without audio",
            [](auto& t) {
                t.backend.history[kThread.threadId] = {ChatMessage::userTurn(kThread.threadId, QStringLiteral("q"))};
                // The id stays u1, so the question is still found and the refusal is about its
                // missing audio.
                t.backend.history[kThread.threadId][0].id = QStringLiteral("u1");
            },
            QStringLiteral("云语音 Run 缺少持久音频输入")},
        {"audio of another input",
            [](auto& t) { t.backend.history[kThread.threadId] = {audioQuestion(QStringLiteral("in-2"))}; },
            QStringLiteral("云语音 Run 与原音频输入不一致")},
        {"run without an answer", [](auto& t) { t.backend.runRecord.assistantMessageId.clear(); },
            QStringLiteral("云语音 Run 与原音频输入不一致")},
        {"chat no longer the caller's", [](auto& t) { t.current = false; }, QStringLiteral("云语音工作区已失效")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageListCloudObservationTest& t = *this;
        // Undoes what the previous case changed. A new case that alters another field, such as
        // userMessageId, needs a reset here too.
        t.backend.history = {{kThread.threadId, {audioQuestion()}}};
        t.backend.runRecord.runId = QStringLiteral("run-c");
        t.backend.runRecord.threadId = kThread.threadId;
        t.backend.runRecord.assistantMessageId = QStringLiteral("a1");
        t.current = true;
        // Leaves the thread, so that open() below is a real change of scope for each case.
        t.list.setScope(std::nullopt);
        c.arrange(t);
        open();
        // Clears anything recorded while opening, so the check after the refusal counts only
        // resumes made by observe().
        t.backend.resumed.clear();
        try {
            observe();
            ADD_FAILURE() << "accepted";
        } catch (const StateError& error) {
            EXPECT_EQ(error.message(), c.error);
        }
        EXPECT_TRUE(t.backend.resumed.isEmpty());
        EXPECT_FALSE(t.list.isGenerating());
    }
}

TEST_F(MessageListCloudObservationTest, AnotherRunFollowedByTheListIsNotTakenOver)
{
    llm::Run other;
    other.set_run_id("run-typed");
    other.set_thread_id("thread-a");
    other.set_status(llm::RUN_STATUS_RUNNING);
    backend.runs = {other};
    open();
    // Confirms that the list already follows the typed run; without that there would be nothing to
    // protect.
    ASSERT_EQ(list.activeRunId(), QStringLiteral("run-typed"));
    try {
        observe();
        ADD_FAILURE() << "accepted";
    } catch (const StateError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("工作区正在观察另一个 Run"));
    }
    EXPECT_EQ(list.activeRunId(), QStringLiteral("run-typed"));
    EXPECT_FALSE(backend.events->isCancelled());
}

TEST_F(MessageListCloudObservationTest, LosingTheStreamLeavesTheAnswerInterruptedAndTheListIdle)
{
    struct Case {
        const char* name;
        // Takes the receipt as well as the fixture because one of the endings is release() on the
        // receipt itself.
        std::function<void(MessageListCloudObservationTest&, const CloudRunReceipt&)> end;
        MessageSendOutcome outcome;
    };
    // All three endings report superseded and not failed: the observation is over, but nothing has
    // said that the run itself went wrong.
    const QList<Case> cases{
        {"stream error",
            [](auto& t, auto&) { t.backend.events->addError(std::make_exception_ptr(std::runtime_error("gone"))); },
            MessageSendOutcome::superseded},
        {"stream end before the run's", [](auto& t, auto&) { t.backend.events->close(); },
            MessageSendOutcome::superseded},
        {"released by the voice turn",
            [](auto&, const CloudRunReceipt& receipt) { testing::waitForTask(receipt.release()); },
            MessageSendOutcome::superseded},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list.setScope(std::nullopt);
        open();
        const CloudRunReceipt receipt = observe();
        // Holds this pass's stream so that an event can still be pushed after the observation has
        // ended.
        const auto stream = backend.events;
        stream->add(eventOf(StreamPhase::llmDelta, QStringLiteral("明天")));
        c.end(*this, receipt);
        ASSERT_TRUE(receipt.outcome->isDone());
        EXPECT_EQ(*receipt.outcome->value(), c.outcome);
        EXPECT_FALSE(answer().isStreaming);
        EXPECT_EQ(answer().status, MessageStatus::connectionInterrupted);
        // The history never holds a1 in this test, so this text can only be the streamed part that
        // was kept.
        EXPECT_EQ(answer().content, QStringLiteral("明天"));
        EXPECT_FALSE(list.isGenerating());
        EXPECT_TRUE(list.activeRunId().isEmpty());
        stream->add(eventOf(StreamPhase::llmDelta, QStringLiteral("后天")));
        EXPECT_EQ(answer().content, QStringLiteral("明天"));
    }
}

TEST_F(MessageListCloudObservationTest, AnEventOfAnotherAnswerFailsTheRunAndTheHistoryIsReadAgain)
{
    open();
    const CloudRunReceipt receipt = observe();
    backend.events->add(eventOf(StreamPhase::llmDelta, QStringLiteral("明天")));
    // Stored text differs from the streamed "明天", so finding "明天晴" afterwards proves a fresh read,
    // and the foreign "x" must not be in it.
    persistAnswer(QStringLiteral("明天晴"));
    backend.events->add(eventOf(StreamPhase::llmDelta, QStringLiteral("x"), QStringLiteral("a9")));
    ASSERT_TRUE(receipt.outcome->isDone());
    EXPECT_EQ(*receipt.outcome->value(), MessageSendOutcome::failed);
    EXPECT_EQ(answer().content, QStringLiteral("明天晴"));
    EXPECT_FALSE(list.isGenerating());
    EXPECT_TRUE(backend.events->isCancelled());
}

TEST_F(MessageListCloudObservationTest, TheChatMovingOnEndsTheObservationWithoutWritingIntoIt)
{
    open();
    const CloudRunReceipt receipt = observe();
    // Changed after the observation was accepted: the claim has to be checked again when an event
    // arrives, before its text is written.
    current = false;
    backend.events->add(eventOf(StreamPhase::llmDelta, QStringLiteral("late")));
    ASSERT_TRUE(receipt.outcome->isDone());
    EXPECT_EQ(*receipt.outcome->value(), MessageSendOutcome::superseded);
    EXPECT_TRUE(answer().content.isEmpty());
    // Nobody follows the run any more, so the chat does not stay generating for it.
    EXPECT_FALSE(list.isGenerating());
    EXPECT_TRUE(list.activeRunId().isEmpty());
}

} // namespace
} // namespace tolvane
