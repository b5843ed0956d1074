/*
 * Submits voice turns through `beginVoiceMessage` to a real `MessageListNotifier` that sits on a
 * fake backend, and checks the run it starts, the receipt it returns and the cases it refuses. The
 * list must already show the turn's conversation and be idle, otherwise the turn fails with an
 * error instead of being sent as text. `Running` starts the coroutine and keeps its result or
 * exception, so a test can advance events and look at either.
 */
#include "features/voice/state/turns/voice_message_submission.h"

#include "features/chat/state/background_run_registry.h"
#include "features/chat/state/message_list_notifier.h"

#include "tests/features/chat/state/fake_message_list_backend.h"
#include "voice_turn_fixture.h"

#include "core/async/error_text.h"

#include "testing/fake_clock/fake_clock.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

const MessageListScope kVoiceChat{QStringLiteral("voice-project"), QStringLiteral("thread-7")};

// Runs a coroutine eagerly and keeps what it ended with.
template <class T>
struct Running {
    // Result and error sit behind shared pointers because the coroutine writes through its own
    // copy of this object while the test reads through the returned one.
    std::shared_ptr<std::optional<T>> result = std::make_shared<std::optional<T>>();
    std::shared_ptr<std::exception_ptr> error = std::make_shared<std::exception_ptr>();

    static Running start(QCoro::Task<T> task)
    {
        Running running;
        // Task and state are passed as parameters, which the coroutine frame keeps. Captures would
        // be lost with the temporary lambda if the task suspended.
        [](QCoro::Task<T> task, Running running) -> QCoro::Task<void> {
            try {
                *running.result = co_await std::move(task);
            } catch (...) {
                *running.error = std::current_exception();
            }
        }(std::move(task), running);
        return running;
    }
    // Handles pending events on each call, so asking also moves the work forward. An exception
    // counts as done, so callers check the error or the result afterwards.
    bool done() const
    {
        QCoreApplication::processEvents();
        return result->has_value() || *error;
    }
    QString errorText() const { return *error ? describeError(*error) : QString(); }
};

VoiceTurnCommand command(const QString& text = QStringLiteral("今天天气怎么样"))
{
    return {conversationIdentity(), VoiceInputIdentity{"session-1", "gen-1", "turn-1"}, text};
}

class VoiceMessageSubmissionTest : public ::testing::Test {
protected:
    // `begin` is refused unless the list shows the conversation named in the command.
    void SetUp() override { list.setScope(kVoiceChat); }

    Running<VoiceRunReceipt> begin(VoiceTurnCommand c = command())
    {
        return Running<VoiceRunReceipt>::start(beginVoiceMessage(list, std::move(c)));
    }

    ScopedFakeClock fakeClock;
    FakeMessageListBackend backend;
    BackgroundRunRegistry registry;
    // Declared last because it is built from the backend and the registry, and so it is destroyed
    // before them.
    MessageListNotifier list{backend, registry};
};

TEST_F(VoiceMessageSubmissionTest, ATurnIsAVoiceRunOnTheConversationsProvider)
{
    auto beginning = begin();
    ASSERT_TRUE(beginning.done());
    ASSERT_FALSE(*beginning.error) << beginning.errorText().toStdString();
    const VoiceRunReceipt& receipt = **beginning.result;
    EXPECT_EQ(receipt.runId, "run-1");
    // A fresh `command()` carries the same session, generation and turn ids, so the receipt must
    // match it.
    EXPECT_TRUE(command().input.matches(receipt.binding));

    ASSERT_EQ(backend.started.size(), 1);
    const RunStart& start = backend.started[0];
    EXPECT_EQ(start.message, "今天天气怎么样");
    EXPECT_EQ(start.threadId, "thread-7");
    EXPECT_EQ(start.inputBinding.origin, RunInputOrigin::voice);
    EXPECT_EQ(start.inputBinding.mediaSessionId, "session-1");
    EXPECT_EQ(start.inputBinding.mediaSessionGeneration, "gen-1");
    EXPECT_EQ(start.inputBinding.inputTurnId, "turn-1");
    EXPECT_EQ(start.providerIdOverride, std::optional<std::string>("provider-local"));

    // The receipt arrives when the run starts; its outcome is settled only by the completed event
    // added here.
    backend.events->add(StreamEvent::startMarker());
    StreamEvent completed;
    completed.phase = StreamPhase::completed;
    backend.events->add(completed);
    QCoreApplication::processEvents();
    ASSERT_TRUE(receipt.outcome->isDone());
    EXPECT_EQ(*receipt.outcome->value(), MessageSendOutcome::completed);
}

TEST_F(VoiceMessageSubmissionTest, ReleasingStopsFollowingTheRunWithoutCancellingIt)
{
    auto beginning = begin();
    ASSERT_TRUE(beginning.done());
    ASSERT_TRUE(beginning.result->has_value());
    // Wraps the release in a task that returns a bool, because `Running` stores its value in an
    // optional and that cannot hold void.
    auto releasing = Running<bool>::start([](VoiceRunReceipt receipt) -> QCoro::Task<bool> {
        co_await receipt.release();
        co_return true;
    }(**beginning.result));
    ASSERT_TRUE(releasing.done());
    EXPECT_FALSE(list.isGenerating());
    EXPECT_TRUE(backend.cancelled.isEmpty());
    // The outcome is settled although no completed event was sent, so nobody waiting on it is left
    // hanging.
    EXPECT_TRUE((*beginning.result)->outcome->isDone());
}

TEST_F(VoiceMessageSubmissionTest, ATurnIsNeverSentAsTextIntoAnotherOrABusyChat)
{
    {
        SCOPED_TRACE("a typed run still generating");
        // Keeps the typed run from starting fully, so the list stays busy while the voice turn is
        // tried.
        backend.holdStart = true;
        std::vector<RunSkillSecretInput> secrets;
        auto typed = Running<MessageSendOutcome>::start(list.sendMessage(QStringLiteral("typed"), {}, secrets));
        ASSERT_TRUE(list.isGenerating());
        auto refused = begin();
        ASSERT_TRUE(refused.done());
        EXPECT_EQ(refused.errorText(), QStringLiteral("语音工作区不可提交，未将语音降级为文字引导"));
        EXPECT_EQ(backend.started.size(), 1);
        // Set before the gate opens, so the held start fails and the typed run ends; the next
        // blocks then begin with an idle list.
        backend.startError = std::make_exception_ptr(std::runtime_error("gone"));
        backend.startGate->complete();
        EXPECT_TRUE(typed.done());
    }
    {
        SCOPED_TRACE("the chat shows another thread");
        list.setScope(MessageListScope{QStringLiteral("voice-project"), QStringLiteral("thread-8")});
        auto refused = begin();
        ASSERT_TRUE(refused.done());
        EXPECT_EQ(refused.errorText(), QStringLiteral("语音工作区不可提交，未将语音降级为文字引导"));
    }
    {
        SCOPED_TRACE("a blank final");
        // The list still shows thread-8 here, yet the error is about the text, so blank text is
        // rejected before the chat is compared.
        auto refused = begin(command(QStringLiteral("  ")));
        ASSERT_TRUE(refused.done());
        EXPECT_EQ(refused.errorText(), QStringLiteral("语音回合缺少有效 final"));
    }
    // Still only the typed run: none of the three refused turns reached the backend.
    EXPECT_EQ(backend.started.size(), 1);
}

TEST_F(VoiceMessageSubmissionTest, ARunThatNeverStartedFailsTheReceipt)
{
    // With this thread listed as pending the send ends without a run, and its outcome,
    // awaitingConfirmation, appears in the error text.
    backend.pendingThreads.append(kVoiceChat.threadId);
    auto beginning = begin();
    ASSERT_TRUE(beginning.done());
    EXPECT_EQ(beginning.errorText(), QStringLiteral("语音 Agent 未启动：awaitingConfirmation"));
}

} // namespace
} // namespace tolvane::test
