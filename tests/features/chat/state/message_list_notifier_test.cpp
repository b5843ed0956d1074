/*
 * Exercises sending, streaming, cancelling and leaving a thread in MessageListNotifier, with a
 * fake backend whose replies and events the test controls. A send runs as a coroutine wrapped in
 * Running, so the test can push events while it is suspended and read its result or exception
 * afterwards. Gates in the backend hold a reply back to create a particular order of events, and a
 * fake clock releases throttled updates. Runs left behind are looked for in the shared registry,
 * where a BackgroundRunWatcher later removes them. The last test checks on its own how a stream
 * failure becomes an error message.
 */
#include "features/chat/state/background_run_registry.h"
#include "features/chat/state/background_run_watcher.h"
#include "features/chat/state/message_list_notifier.h"

#include "fake_message_list_backend.h"

#include "core/services/common_public_failure.h"
#include "features/chat/state/conversation_projects.h"
#include "features/chat/engine/run_watch_exception.h"
#include "fake_clock/fake_clock.h"
#include "features/chat/state/stream_ui_update_scheduler.h"

#include <QCoreApplication>

#include <grpcpp/grpcpp.h>
#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace common = brivanta::client::common;

// Thread A starts without history and thread B gets one old question in SetUp, so message counts
// show which thread is on screen.
const MessageListScope kThreadA{QStringLiteral("p1"), QStringLiteral("thread-a")};
const MessageListScope kThreadB{QStringLiteral("p1"), QStringLiteral("thread-b")};

StreamEvent event(StreamPhase phase, const QString& content = {}, const QString& messageId = {})
{
    StreamEvent e;
    e.phase = phase;
    e.content = content;
    e.messageId = messageId;
    return e;
}

// Runs a coroutine eagerly and keeps its result for the test to read once it ends.
template <class T>
struct Running {
    // Shared because the coroutine works on its own copy of this object. Both copies see the same
    // result, and it stays valid whichever of them goes first.
    std::shared_ptr<std::optional<T>> result = std::make_shared<std::optional<T>>();
    std::shared_ptr<std::exception_ptr> error = std::make_shared<std::exception_ptr>();

    // The lambda captures nothing and takes the task and the state as parameters, which are copied
    // or moved into the coroutine frame. Captures would belong to the temporary lambda and be gone
    // after the first suspension. The returned task is dropped, and the coroutine still runs on.
    static Running start(QCoro::Task<T> task)
    {
        Running running;
        [](QCoro::Task<T> task, Running running) -> QCoro::Task<void> {
            try {
                *running.result = co_await std::move(task);
            } catch (...) {
                *running.error = std::current_exception();
            }
        }(std::move(task), running);
        return running;
    }
    // Lets resumptions queued on the event loop run first.
    bool done() const
    {
        // True for a value and for an exception alike. Check it before dereferencing the result,
        // and look at error when a failure is expected, because the optional is then empty.
        QCoreApplication::processEvents();
        return result->has_value() || *error;
    }
};

struct RecordingProjects : ConversationProjects {
    QCoro::Task<void> refreshProjects() override
    {
        ++refreshes;
        co_return;
    }
    // Keeps each update in order, so a test can tell one count from repeated ones.
    void updateMessageCount(const QString& projectId, int count) override { counts.append({projectId, count}); }

    int refreshes = 0;
    QList<std::pair<QString, int>> counts;
};

class MessageListNotifierTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Stored before any test switches to thread B, so the switch has something to load.
        backend.history.insert(kThreadB.threadId,
            {ChatMessage::userTurn(kThreadB.threadId, QStringLiteral("older question"))});
        list.setProjects(&projects);
        list.setScope(kThreadA);
        // The event loop has not been run here: with no gate held, the scope binds during setScope
        // itself.
        ASSERT_TRUE(list.boundScope().has_value());
    }

    Running<MessageSendOutcome> send(const QString& text)
    {
        // The fixture's own vector is passed, so wiping done by the send shows up in secrets.
        return Running<MessageSendOutcome>::start(list.sendMessage(text, {}, secrets));
    }

    // The clock is set up first and the list is built after the backend and the registry it refers
    // to. Destruction runs the other way round.
    ScopedFakeClock fakeClock;
    FakeMessageListBackend backend;
    BackgroundRunRegistry registry;
    MessageListNotifier list{backend, registry};
    std::vector<RunSkillSecretInput> secrets{{.skillId = "s", .value = "hunter2"}};
    RecordingProjects projects;
};

// Accepts values of any length made only of zero bytes, and empty ones too.
bool secretsZeroed(const std::vector<RunSkillSecretInput>& secrets)
{
    for (const auto& secret : secrets)
        if (secret.value.find_first_not_of('\0') != std::string::npos)
            return false;
    return true;
}

TEST_F(MessageListNotifierTest, RefusedSendsLeaveTheListAndZeroTheSecrets)
{
    backend.pendingThreads.append(kThreadA.threadId);
    auto pending = send(QStringLiteral("hi"));
    ASSERT_TRUE(pending.done());
    EXPECT_EQ(**pending.result, MessageSendOutcome::awaitingConfirmation);
    EXPECT_TRUE(secretsZeroed(secrets));

    // Filled again because the first refusal has wiped the value; the second check would otherwise
    // pass without proving anything.
    secrets = {{.skillId = "s", .value = "again"}};
    list.setScope(std::nullopt);
    auto noProject = send(QStringLiteral("hi"));
    ASSERT_TRUE(noProject.done());
    EXPECT_EQ(**noProject.result, MessageSendOutcome::notStarted);
    EXPECT_TRUE(secretsZeroed(secrets));
    EXPECT_TRUE(list.messages().isEmpty());
    EXPECT_TRUE(backend.started.isEmpty());
}

TEST_F(MessageListNotifierTest, SendStreamsAndAdoptsTheNodeAgentIds)
{
    // These differ from the ids the list gives its messages at first, so the checks below can see
    // them being replaced.
    backend.runIds = {kThreadA.threadId, QStringLiteral("user-stable"), QStringLiteral("answer-stable")};
    QList<int> sizes;
    QObject::connect(&list, &NotifierBase::changed, [&] { sizes.append(list.messages().size()); });

    // Set before the send because the callback fills in the RunStart on its way to the backend,
    // where started[0] shows the result.
    list.setRunChoices([](const MessageListScope&, RunStart& start) { start.reasoningEffort = RunReasoningEffort::low; });
    auto sending = send(QStringLiteral("question"));
    ASSERT_FALSE(sending.done());
    EXPECT_TRUE(list.isGenerating());
    EXPECT_EQ(list.activeRunId(), QStringLiteral("run-1"));
    ASSERT_EQ(list.messages().size(), 2);
    EXPECT_EQ(list.messages()[0].content, QStringLiteral("question"));
    EXPECT_TRUE(list.messages()[1].isStreaming);

    backend.events->add(StreamEvent::startMarker());
    backend.events->add(event(StreamPhase::llmDelta, QStringLiteral("Hel"), QStringLiteral("answer-stable")));
    // Carries no message id and still has to join the answer named by the delta before it.
    backend.events->add(event(StreamPhase::llmDelta, QStringLiteral("lo")));
    EXPECT_EQ(list.messages()[1].id, QStringLiteral("answer-stable"));
    EXPECT_EQ(list.messages()[0].id, QStringLiteral("user-stable"));
    EXPECT_NE(list.messages()[1].content, QStringLiteral("Hello"));   // throttled
    // One full interval lets the held-back update through, and "Hel" and "lo" appear joined.
    fakeClock.advance(StreamUiUpdateScheduler::kIntervalMs);
    EXPECT_EQ(list.messages()[1].content, QStringLiteral("Hello"));

    // The closing event has no content, so the finished answer must keep the text gathered from
    // the deltas.
    backend.events->add(event(StreamPhase::completed));
    ASSERT_TRUE(sending.done());
    ASSERT_EQ(backend.started.size(), 1);
    EXPECT_EQ(backend.started[0].message, "question");
    EXPECT_EQ(backend.started[0].reasoningEffort, RunReasoningEffort::low);
    EXPECT_EQ(backend.started[0].threadId, "thread-a");
    EXPECT_EQ(**sending.result, MessageSendOutcome::completed);
    EXPECT_FALSE(list.isGenerating());
    EXPECT_TRUE(list.activeRunId().isEmpty());
    ASSERT_EQ(list.messages().size(), 2);
    EXPECT_EQ(list.messages()[1].status, MessageStatus::completed);
    EXPECT_EQ(list.messages()[1].content, QStringLiteral("Hello"));
    EXPECT_TRUE(secretsZeroed(secrets));
    EXPECT_TRUE(registry.state().isEmpty());
    // Exactly one update, with the question and the answer counted.
    EXPECT_EQ(projects.counts, (QList<std::pair<QString, int>>{{kThreadA.projectId, 2}}));
}

TEST_F(MessageListNotifierTest, ThreadSwitchMidStreamHandsTheRunToTheBackground)
{
    auto sending = send(QStringLiteral("long task"));
    backend.events->add(event(StreamPhase::llmDelta, QStringLiteral("working")));
    // Keeps the stream of the run being left, so a late event can be pushed into it after the
    // switch.
    auto events = backend.events;

    list.setScope(kThreadB);
    ASSERT_TRUE(sending.done());
    EXPECT_EQ(**sending.result, MessageSendOutcome::superseded);
    EXPECT_FALSE(list.isGenerating());
    ASSERT_EQ(list.messages().size(), 1);
    EXPECT_EQ(list.messages()[0].content, QStringLiteral("older question"));
    ASSERT_TRUE(registry.state().contains(kThreadA.threadId));
    // The entry names the project, thread and run, which is what the watcher below is built from.
    EXPECT_EQ(registry.state().value(kThreadA.threadId), (BackgroundRunBinding{kThreadA.projectId,
                                                              kThreadA.threadId, QStringLiteral("run-1")}));

    // The old consumer writes nothing into the new thread.
    events->add(event(StreamPhase::llmDelta, QStringLiteral("late")));
    // A late write might wait for the throttle, so time moves on before the list is checked.
    fakeClock.advance(100);
    EXPECT_EQ(list.messages()[0].content, QStringLiteral("older question"));

    EventStreamController<RunWatchSignal> watch;
    QStringList refreshed;
    BackgroundRunWatcher watcher(registry, registry.state().value(kThreadA.threadId), watch.stream(),
        [&](const QString& projectId) { refreshed.append(projectId); });
    // An ordinary signal leaves the entry alone. Only the terminal one, sequence 6, removes it and
    // refreshes the project, and it does so once.
    watch.add(RunWatchSignal{.sequence = 5});
    EXPECT_TRUE(registry.state().contains(kThreadA.threadId));
    watch.add(RunWatchSignal{.sequence = 6, .terminal = true});
    EXPECT_TRUE(watcher.finished());
    EXPECT_FALSE(registry.state().contains(kThreadA.threadId));
    EXPECT_EQ(refreshed, QStringList{kThreadA.projectId});
}

TEST_F(MessageListNotifierTest, LeavingWhileTheStartIsInFlightSupersedesTheSend)
{
    // The start reply is held until after the switch, so the send learns of its run only when its
    // thread is no longer shown.
    backend.holdStart = true;
    auto sending = send(QStringLiteral("hi"));
    list.setScope(kThreadB);
    backend.startGate->complete();
    ASSERT_TRUE(sending.done());
    EXPECT_EQ(**sending.result, MessageSendOutcome::superseded);
    // The run did start, so it must be handed over and not lost, although the list never streamed
    // it.
    EXPECT_TRUE(registry.state().contains(kThreadA.threadId));
    EXPECT_EQ(list.messages().size(), 1);
}

TEST_F(MessageListNotifierTest, ASendStartedWhileTheListStillListsItsRunsKeepsItsAnswer)
{
    // The task's runs are still being listed when the user sends; by the time the listing
    // answers, it names the run that the send is starting.
    backend.holdRunListing = true;
    // The listing has to be held before this switch, because opening the thread is what asks for
    // its runs.
    list.setScope(kThreadB);
    backend.holdStart = true;
    auto sending = send(QStringLiteral("hi"));
    brivanta::facade::llm::Run starting;
    // The same id that the fake backend gives to the send, so the listing and the send speak of
    // one run.
    starting.set_run_id("run-1");
    starting.set_thread_id("thread-b");
    starting.set_status(brivanta::facade::llm::RUN_STATUS_RUNNING);
    starting.set_assistant_message_id("answer-1");
    backend.runs = {starting};
    // The listing answers while the start is still held. This is the moment when the list could
    // wrongly resume the run and take it from its send.
    backend.runListingGate->complete();
    QCoreApplication::processEvents();
    EXPECT_TRUE(backend.resumed.isEmpty()) << "the list followed the run the send is starting";

    backend.startGate->complete();
    QCoreApplication::processEvents();
    // The stream exists only once the start has gone through, so it is checked before use.
    ASSERT_TRUE(backend.events);
    backend.events->add(event(StreamPhase::completed, QStringLiteral("answer")));
    ASSERT_TRUE(sending.done());
    EXPECT_EQ(**sending.result, MessageSendOutcome::completed);
    EXPECT_TRUE(registry.state().isEmpty());
    EXPECT_EQ(list.messages().last().status, MessageStatus::completed);
}

TEST_F(MessageListNotifierTest, FailedStartsAndStreams)
{
    // A refused start puts the list back and reaches the caller.
    backend.startError = std::make_exception_ptr(CommonPublicFailure{});
    auto refused = send(QStringLiteral("hi"));
    ASSERT_TRUE(refused.done());
    EXPECT_TRUE(*refused.error);
    EXPECT_TRUE(list.messages().isEmpty());
    EXPECT_FALSE(list.isGenerating());

    // A vanished project or thread refreshes the project list and leaves the turn with the caller.
    CommonPublicFailure gone;
    // The kind alone turns the same failure type from an exception for the caller into a
    // notStarted result.
    gone.kind = CommonPublicFailureKind::notFound;
    backend.startError = std::make_exception_ptr(gone);
    auto vanished = send(QStringLiteral("hi"));
    ASSERT_TRUE(vanished.done());
    EXPECT_EQ(**vanished.result, MessageSendOutcome::notStarted);
    // One refresh in total, so the refusal before it caused none.
    EXPECT_EQ(projects.refreshes, 1);
    EXPECT_TRUE(list.messages().isEmpty());

    // An unconfirmed start keeps the turn and shows the answer interrupted.
    backend.startError = std::make_exception_ptr(RunStartUnconfirmed());
    auto unconfirmed = send(QStringLiteral("hi"));
    ASSERT_TRUE(unconfirmed.done());
    EXPECT_EQ(**unconfirmed.result, MessageSendOutcome::interrupted);
    // Just this turn: the two failed starts above left nothing behind.
    ASSERT_EQ(list.messages().size(), 2);
    EXPECT_EQ(list.messages()[1].status, MessageStatus::connectionInterrupted);

    // A broken watch interrupts the answer.
    backend.startError = nullptr;
    auto dropped = send(QStringLiteral("again"));
    backend.events->add(event(StreamPhase::llmDelta, QStringLiteral("part")));
    backend.events->addError(std::make_exception_ptr(RunWatchException(grpc::Status(grpc::UNAVAILABLE, "down"))));
    ASSERT_TRUE(dropped.done());
    EXPECT_EQ(**dropped.result, MessageSendOutcome::interrupted);
    // Looks at the last message because the unconfirmed turn from the step before is still in the
    // list.
    EXPECT_EQ(list.messages().last().status, MessageStatus::connectionInterrupted);
    EXPECT_FALSE(list.messages().last().isStreaming);
    EXPECT_FALSE(list.isGenerating());
}

TEST_F(MessageListNotifierTest, CancelStopsAtTheNodeAgentFirst)
{
    auto sending = send(QStringLiteral("stop me"));
    backend.events->add(event(StreamPhase::llmDelta, QStringLiteral("x")));

    // A refused cancel must change nothing here: the error reaches the caller, while the send goes
    // on and the answer keeps streaming.
    backend.cancelError = std::make_exception_ptr(CommonPublicFailure{});
    // Returns an int because Running stores its result in an optional, which cannot hold void. The
    // list is a parameter for the same lifetime reason as in Running::start.
    auto refused = Running<int>::start([](MessageListNotifier& list) -> QCoro::Task<int> {
        co_await list.cancelGeneration();
        co_return 0;
    }(list));
    ASSERT_TRUE(refused.done());
    EXPECT_TRUE(*refused.error);
    EXPECT_FALSE(sending.done());
    EXPECT_TRUE(list.messages().last().isStreaming);

    backend.cancelError = nullptr;
    auto cancelling = Running<int>::start([](MessageListNotifier& list) -> QCoro::Task<int> {
        co_await list.cancelGeneration();
        co_return 0;
    }(list));
    ASSERT_TRUE(cancelling.done());
    // The send ends through the cancel alone; no closing event is pushed into the stream.
    ASSERT_TRUE(sending.done());
    EXPECT_EQ(**sending.result, MessageSendOutcome::cancelled);
    EXPECT_EQ(list.messages().last().status, MessageStatus::cancelled);
    // The stream that would have said why is gone: the answer itself tells the user stopped it.
    EXPECT_EQ(list.messages().last().cancellation, RunCancellation{RunCancellationReason::userRequested});
    // Both attempts reached the backend, the refused one included, so a failed cancel can be tried
    // again.
    EXPECT_EQ(backend.cancelled, (QList<std::string>{"run-1", "run-1"}));
    EXPECT_FALSE(list.isGenerating());
}

TEST(StreamErrorMessage, QuotaFailureIsRetryableWithoutText)
{
    ChatMessage answer = ChatMessage::assistantPlaceholder(QStringLiteral("t"));
    CommonPublicFailure quota;
    // The code by itself selects this path; the failure's other fields keep their defaults.
    quota.code = common::ERROR_CODE_RELAY_TRAFFIC_QUOTA_EXCEEDED;
    const ChatMessage failed = buildStreamErrorMessage(answer, std::make_exception_ptr(quota));
    // The user gets a retry action in place of an error text, so one of the two fields is set and
    // the other stays empty.
    EXPECT_FALSE(failed.errorMessage.has_value());
    ASSERT_TRUE(failed.failure.has_value());
    EXPECT_EQ(failed.failure->recoveryAction, AgentRecoveryAction::retryRun);
    EXPECT_TRUE(failed.failure->retryableWithoutChanges);
    EXPECT_EQ(failed.status, MessageStatus::error);

    // The answer starts with an old failure attached. An ordinary error must clear it and set a
    // text, or the message would still offer the earlier recovery.
    const ChatMessage other =
        buildStreamErrorMessage(answer.copyWith({.failure = AgentFailureInfo{}}), std::make_exception_ptr(CommonPublicFailure{}));
    EXPECT_TRUE(other.errorMessage.has_value());
    EXPECT_FALSE(other.errorMessage->isEmpty());
    EXPECT_FALSE(other.failure.has_value());
}

} // namespace
} // namespace tolvane
