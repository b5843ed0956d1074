/*
 * Checks what the list does when a thread opens, or when observation is retried, while the backend
 * may still know a run for it. Tests fill the fake's history, runs and pending threads first, then
 * bind the scope and turn the event loop. A run still going is resumed and streams into an answer,
 * a finished one leaves only the stored history, and an unconfirmed start holds resumption back
 * until a retry settles it.
 */
#include "features/chat/state/background_run_registry.h"
#include "features/chat/state/message_list_notifier.h"

#include "fake_message_list_backend.h"
#include "stream_events.h"

#include "fake_clock/fake_clock.h"
#include "features/chat/engine/run_watch_exception.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::ofPhase;

namespace llm = brivanta::facade::llm;

const MessageListScope kThread{QStringLiteral("p1"), QStringLiteral("thread-a")};

// The thread id repeats the one in kThread, so a run built here belongs to the thread the tests
// open. The two must be changed together.
llm::Run runOf(const std::string& id, llm::RunStatus status, const std::string& answerId = {})
{
    llm::Run run;
    run.set_run_id(id);
    run.set_thread_id("thread-a");
    run.set_status(status);
    run.set_assistant_message_id(answerId);
    return run;
}

class MessageListResumptionTest : public ::testing::Test {
protected:
    // Binding the scope starts the loading, and the event loop turn lets its queued steps finish.
    // Whatever the backend and the registry should answer has to be in place before this call.
    void open()
    {
        list.setScope(kThread);
        QCoreApplication::processEvents();
    }

    ScopedFakeClock fakeClock;
    FakeMessageListBackend backend;
    BackgroundRunRegistry registry;
    // Declared last because it works on backend and registry, which must exist before it and
    // outlive it.
    MessageListNotifier list{backend, registry};
};

TEST_F(MessageListResumptionTest, RunStillGoingStreamsIntoItsPlaceholderAndEndsWithIt)
{
    backend.history.insert(kThread.threadId, {ChatMessage::userTurn(kThread.threadId, QStringLiteral("q"))});
    // run-old is completed, so only run-9 may be resumed. Its answer id a9 becomes the id of the
    // placeholder that follows the stored question.
    backend.runs = {runOf("run-old", llm::RUN_STATUS_COMPLETED), runOf("run-9", llm::RUN_STATUS_RUNNING, "a9")};
    open();
    EXPECT_EQ(backend.resumed, QList<std::string>{"run-9"});
    EXPECT_TRUE(list.isGenerating());
    ASSERT_EQ(list.messages().size(), 2);
    EXPECT_EQ(list.messages()[1].id, QStringLiteral("a9"));

    backend.events->add(ofPhase(StreamPhase::llmDelta, QStringLiteral("rest of ")));
    EXPECT_EQ(list.messages()[1].content, QStringLiteral("rest of "));   // not throttled
    backend.events->add(ofPhase(StreamPhase::completed, QStringLiteral("answer")));
    EXPECT_EQ(list.messages()[1].status, MessageStatus::completed);
    EXPECT_FALSE(list.isGenerating());
    EXPECT_TRUE(list.activeRunId().isEmpty());
}

TEST_F(MessageListResumptionTest, BackgroundRunFinishedMeanwhileReloadsAndLeavesTheRegistry)
{
    // The registry still tracks run-7 while the backend lists it as completed. Opening must drop
    // that entry and show the stored history instead of resuming.
    registry.track({kThread.projectId, kThread.threadId, QStringLiteral("run-7")});
    backend.runs = {runOf("run-7", llm::RUN_STATUS_COMPLETED)};
    backend.history.insert(kThread.threadId, {ChatMessage::userTurn(kThread.threadId, QStringLiteral("q"))});
    open();
    EXPECT_TRUE(backend.resumed.isEmpty());
    EXPECT_FALSE(list.isGenerating());
    EXPECT_TRUE(registry.state().isEmpty());
    EXPECT_EQ(list.messages().size(), 1);
}

TEST_F(MessageListResumptionTest, BackgroundRunStillGoingIsPreferredAndLeavesWhenItEnds)
{
    registry.track({kThread.projectId, kThread.threadId, QStringLiteral("run-7")});
    // run-8 is listed first and is running, yet run-7 wins because the registry tracks it. A run
    // that waits for the user counts as still going.
    backend.runs = {runOf("run-8", llm::RUN_STATUS_RUNNING), runOf("run-7", llm::RUN_STATUS_WAITING_USER)};
    open();
    EXPECT_EQ(backend.resumed, QList<std::string>{"run-7"});
    ASSERT_EQ(list.messages().size(), 1);
    // run-7 names no answer id, so the placeholder's id is made from the run id.
    EXPECT_EQ(list.messages()[0].id, QStringLiteral("recovering:run-7"));

    // The run ends: its binding leaves, and the list reloads the stored answer.
    backend.runs = {runOf("run-7", llm::RUN_STATUS_COMPLETED)};
    backend.history.insert(kThread.threadId, {ChatMessage::userTurn(kThread.threadId, QStringLiteral("q"))});
    // The stream closes without a terminal event, so the list has to ask the backend how the run
    // ended. The finished state is therefore stored before the close.
    backend.events->close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(list.isGenerating());
    EXPECT_TRUE(registry.state().isEmpty());
    ASSERT_EQ(list.messages().size(), 1);
    EXPECT_EQ(list.messages()[0].content, QStringLiteral("q"));
    // Still one: the reload finds run-7 completed and does not resume it again.
    EXPECT_EQ(backend.resumed.size(), 1);
}

TEST_F(MessageListResumptionTest, NoResumptionWhileAStartIsUnconfirmed)
{
    backend.pendingThreads.append(kThread.threadId);
    backend.runs = {runOf("run-9", llm::RUN_STATUS_RUNNING)};
    open();
    // While the start is pending the runs are not even listed, so the running run-9 goes
    // unnoticed.
    EXPECT_EQ(backend.runListings, 0);
    EXPECT_FALSE(list.isGenerating());
}

// A regeneration still going when the thread opens streams in under the answer it regenerates and
// takes that answer's place once it completes; one that ends otherwise leaves both.
TEST_F(MessageListResumptionTest, AResumedRegenerationTakesTheOldAnswersPlaceOnlyWhenItCompletes)
{
    // The ids are those expected after the end event. Completion removes a1 from the four shown
    // while streaming; error and cancellation keep all four.
    const struct {
        StreamPhase end;
        QStringList ids;
    } cases[] = {
        {StreamPhase::completed, {"q-id", "a2", "q2-id"}},
        {StreamPhase::error, {"q-id", "a1", "a2", "q2-id"}},
        {StreamPhase::cancelled, {"q-id", "a1", "a2", "q2-id"}},
    };
    for (const auto& c : cases) {
        // These hide the fixture's members of the same names, so that runs, history and
        // resumptions of one case do not reach the next.
        FakeMessageListBackend backend;
        BackgroundRunRegistry registry;
        MessageListNotifier list{backend, registry};
        ChatMessage question = ChatMessage::userTurn(kThread.threadId, QStringLiteral("q"));
        question.id = QStringLiteral("q-id");
        ChatMessage old = ChatMessage::assistantPlaceholder(kThread.threadId, QStringLiteral("a1"));
        old = old.copyWith({.content = QStringLiteral("old answer"), .isStreaming = false, .status = MessageStatus::completed});
        ChatMessage later = ChatMessage::userTurn(kThread.threadId, QStringLiteral("later"));
        later.id = QStringLiteral("q2-id");
        backend.history.insert(kThread.threadId, {question, old, later});
        llm::Run regeneration = runOf("run-2", llm::RUN_STATUS_RUNNING, "a2");
        regeneration.set_branch_kind(llm::RUN_BRANCH_KIND_REGENERATION);
        // run-2 names run-1 as its parent, and run-1 answered with a1. That is why a2 is expected
        // right behind a1 and not at the end, after q2-id.
        regeneration.set_parent_run_id("run-1");
        backend.runs = {runOf("run-1", llm::RUN_STATUS_COMPLETED, "a1"), regeneration};
        list.setScope(kThread);
        QCoreApplication::processEvents();
        ASSERT_EQ(backend.resumed, QList<std::string>{"run-2"});
        QStringList ids;
        for (const ChatMessage& message : list.messages())
            ids << message.id;
        EXPECT_EQ(ids, (QStringList{"q-id", "a1", "a2", "q2-id"}));

        backend.events->add(ofPhase(StreamPhase::llmDelta, QStringLiteral("new ")));
        backend.events->add(ofPhase(c.end, QStringLiteral("answer")));
        ids.clear();
        for (const ChatMessage& message : list.messages())
            ids << message.id;
        EXPECT_EQ(ids, c.ids) << int(c.end);
        EXPECT_FALSE(list.isGenerating());
    }
}

} // namespace
} // namespace tolvane

namespace tolvane {
namespace {

// The state a retry starts from: no longer streaming, marked as interrupted, and with a failure
// set. The failure has no details, but its presence lets a test see that it gets cleared.
ChatMessage interruptedAnswer()
{
    ChatMessage answer = ChatMessage::assistantPlaceholder(kThread.threadId, QStringLiteral("pending-assistant:r1"));
    return answer.copyWith({.isStreaming = false, .status = MessageStatus::connectionInterrupted,
        .failure = AgentFailureInfo{}, .currentPhase = StreamPhase::connectionInterrupted});
}

// Stores the awaited answer in result, which stays empty until the coroutine is done. Callers drop
// the returned task, which a QCoro task survives, but list and result are held by reference and
// must live until it finishes.
QCoro::Task<void> retry(MessageListNotifier& list, std::optional<bool>& result)
{
    result = co_await list.retryRunObservation();
}

TEST_F(MessageListResumptionTest, RetryOfAPreventedStartShowsTheAnswerCancelled)
{
    backend.pendingThreads.append(kThread.threadId);
    backend.startPrevented = true;
    backend.history.insert(kThread.threadId, {interruptedAnswer()});
    open();
    std::optional<bool> result;
    retry(list, result);
    QCoreApplication::processEvents();
    // True goes with a start the backend prevented: there is no run to watch, so the answer turns
    // cancelled and loses its failure.
    EXPECT_EQ(result, true);
    EXPECT_EQ(list.messages().last().status, MessageStatus::cancelled);
    EXPECT_FALSE(list.messages().last().failure.has_value());
}

TEST_F(MessageListResumptionTest, RetryOfAStartThatRanReloadsAndResumes)
{
    backend.pendingThreads.append(kThread.threadId);
    backend.history.insert(kThread.threadId, {interruptedAnswer()});
    open();
    EXPECT_TRUE(backend.resumed.isEmpty());
    // The stored data changes between opening and retrying, as if the start had gone through after
    // all. The retry must read it anew to find run-3.
    backend.history.insert(kThread.threadId, {ChatMessage::userTurn(kThread.threadId, QStringLiteral("q"))});
    backend.runs = {runOf("run-3", llm::RUN_STATUS_RUNNING, "a3")};
    std::optional<bool> result;
    retry(list, result);
    QCoreApplication::processEvents();
    // False is no failure here: the list has reloaded and is following run-3.
    EXPECT_EQ(result, false);
    EXPECT_EQ(backend.resumed, QList<std::string>{"run-3"});
    EXPECT_TRUE(list.isGenerating());
}

TEST_F(MessageListResumptionTest, RetryThatCannotResolveShowsTheErrorAndStaysRetryable)
{
    backend.pendingThreads.append(kThread.threadId);
    backend.history.insert(kThread.threadId, {interruptedAnswer()});
    open();
    backend.reconcileError = std::make_exception_ptr(RunStartUnconfirmed());
    std::optional<bool> result;
    retry(list, result);
    QCoreApplication::processEvents();
    // False as well, so the result alone does not tell this case from a resumed run. The status
    // does, by staying connectionInterrupted.
    EXPECT_EQ(result, false);
    EXPECT_EQ(list.messages().last().status, MessageStatus::connectionInterrupted);
}

} // namespace
} // namespace tolvane
