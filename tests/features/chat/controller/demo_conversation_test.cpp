// The fake node agent's conversation demo through the real engine: a question answered through a
// dropped connection and a sequence gap, then regenerated in its place and rated.

#include "features/chat/state/background_run_registry.h"
#include "features/chat/state/llm_message_list_backend.h"
#include "features/chat/state/message_list_notifier.h"

#include "features/chat/engine/llm_grpc_service.h"

#include "tests/features/llm/fake_agent_channel.h"

#include "testing/fake_clock/drive_task.h"
#include "testing/fake_llm/demo_conversation.h"
#include "testing/fake_llm/demo_run_script.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"

#include <QCoro/QCoroSignal>

#include <gtest/gtest.h>

#include <coroutine>

namespace tolvane {
namespace {

const MessageListScope kDemoScope{QString::fromLatin1(test::kDemoProjectId), QString::fromLatin1(test::kDemoThreadId)};

QCoro::Task<void> waitForLoad(MessageListNotifier& list)
{
    while (!list.boundScope())
        co_await qCoro(&list, &NotifierBase::changed);
}

QCoro::Task<MessageSendOutcome> ask(MessageListNotifier& list, QString question)
{
    std::vector<RunSkillSecretInput> none;
    co_return co_await list.sendMessage(std::move(question), {}, none);
}

void expectWholeAnswer(const ChatMessage& answer, const QString& id)
{
    EXPECT_EQ(answer.id, id);
    EXPECT_EQ(answer.status, MessageStatus::completed);
    EXPECT_FALSE(answer.isStreaming);
    EXPECT_EQ(answer.content, QString::fromStdString(test::demoAnswerText()));
    EXPECT_EQ(answer.thinkingContent, QStringLiteral("先想一想用户的问题。"));
    ASSERT_TRUE(answer.agentPlan);
    EXPECT_EQ(answer.agentPlan->steps.size(), 2);
    ASSERT_TRUE(answer.webSearchResult);
    EXPECT_EQ(answer.webSearchResult->results.size(), 2);
    ASSERT_TRUE(answer.usage);
    EXPECT_EQ(answer.usage->totalTokens, 100);
}

TEST(DemoConversation, AnAnswerStreamsThroughTheDropAndTheGapAndIsRegeneratedAndRated)
{
    ScopedFakeClock clock;
    test::DemoConversation demo(std::chrono::milliseconds(0));
    test::FakeNodeAgentServer server;
    demo.addTo(server);
    server.start();
    FakeAgentChannel channels;
    channels.connectTo(server);
    LLMGrpcService service{channels};
    LLMMessageListBackend backend(service);
    BackgroundRunRegistry registry;
    MessageListNotifier list(backend, registry);
    // A finished answer no longer lists its tool calls: they are seen while the answer streams.
    QStringList toolsSeen;
    QObject::connect(&list, &NotifierBase::changed, &list, [&] {
        for (const ChatMessage& message : list.messages())
            for (const ToolCallInfo& call : message.toolCalls)
                if (!toolsSeen.contains(call.name))
                    toolsSeen.append(call.name);
    });
    list.setScope(kDemoScope);
    driveTask(clock, waitForLoad(list));
    ASSERT_TRUE(list.messages().isEmpty());

    EXPECT_EQ(driveTask(clock, ask(list, QStringLiteral("演示一下？"))), MessageSendOutcome::completed);

    QList<ChatMessage> messages = list.messages();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0].id, QStringLiteral("demo-user-1"));
    expectWholeAnswer(messages[1], QStringLiteral("demo-answer-1"));
    EXPECT_EQ(toolsSeen, QStringList{QStringLiteral("web_search")});
    // The first watch dropped, the second skipped a sequence: a third carried the rest.
    const auto first = demo.store.run("demo-run-1");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->watches, 3);
    EXPECT_EQ(first->record.status(), llm::RUN_STATUS_COMPLETED);

    driveTask(clock, list.regenerateMessage(QStringLiteral("demo-answer-1"), {}));

    // The new answer takes the old one's place; the question is asked once.
    messages = list.messages();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0].id, QStringLiteral("demo-user-1"));
    EXPECT_EQ(messages[0].content, QStringLiteral("演示一下？"));
    expectWholeAnswer(messages[1], QStringLiteral("demo-answer-2"));
    const auto regenerated = demo.store.run("demo-run-2");
    ASSERT_TRUE(regenerated);
    EXPECT_EQ(regenerated->record.branch_kind(), llm::RUN_BRANCH_KIND_REGENERATION);
    EXPECT_EQ(regenerated->record.parent_run_id(), "demo-run-1");
    EXPECT_EQ(regenerated->record.user_message_id(), "demo-user-1");

    driveTask(clock, list.rateMessage(QStringLiteral("demo-answer-2"), 1));

    EXPECT_EQ(list.messages()[1].rating, 1);
    const auto stored = demo.store.messages(test::kDemoThreadId);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].message_id(), "demo-user-1");
    EXPECT_EQ(stored[1].message_id(), "demo-answer-2");
    EXPECT_EQ(stored[1].rating(), 1);
    EXPECT_FALSE(list.isGenerating());

    // Opened again, the thread shows what was on screen.
    MessageListNotifier reopened(backend, registry);
    reopened.setScope(kDemoScope);
    driveTask(clock, waitForLoad(reopened));
    messages = reopened.messages();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0].id, QStringLiteral("demo-user-1"));
    EXPECT_EQ(messages[1].id, QStringLiteral("demo-answer-2"));
}

bool awaitsApproval(const MessageListNotifier& list)
{
    const QList<ChatMessage> messages = list.messages();
    return !messages.isEmpty() && messages.last().status == MessageStatus::awaitingApproval;
}

// Resumes on the change of the list that leaves its answer waiting for an approval. (The list
// changes many times a turn while the run streams; each change is looked at as it is told.)
struct ApprovalAsked {
    MessageListNotifier& list;
    QMetaObject::Connection watching;

    bool await_ready() const { return awaitsApproval(list); }
    void await_suspend(std::coroutine_handle<> resume)
    {
        watching = QObject::connect(&list, &NotifierBase::changed, &list, [this, resume] {
            if (!awaitsApproval(list))
                return;
            QObject::disconnect(watching);
            resume.resume();
        });
    }
    void await_resume() const {}
};

QCoro::Task<void> waitForApproval(MessageListNotifier& list)
{
    co_await ApprovalAsked{list, {}};
}

// Stopped from the composer while it waits for its approval, an answer keeps what it had said and
// the notice of why it ended: on screen, in the thread the demo keeps, and once the thread is
// opened again (as after another task was open meanwhile).
TEST(DemoConversation, AnAnswerStoppedWhileItWaitsKeepsItsTextAndItsEndWhenTheThreadIsOpenedAgain)
{
    ScopedFakeClock clock;
    test::DemoConversation demo(std::chrono::milliseconds(0));
    test::FakeNodeAgentServer server;
    demo.addTo(server);
    server.start();
    FakeAgentChannel channels;
    channels.connectTo(server);
    LLMGrpcService service{channels};
    LLMMessageListBackend backend(service);
    BackgroundRunRegistry registry;
    const MessageListScope report{QStringLiteral("demo-project"), QStringLiteral("demo-report")};
    MessageListNotifier list(backend, registry);
    list.setScope(report);
    driveTask(clock, waitForLoad(list));

    QCoro::Task<MessageSendOutcome> sending = ask(list, QStringLiteral("请在审批后搜索资料"));
    driveTask(clock, waitForApproval(list));
    driveTask(clock, list.cancelGeneration());
    EXPECT_EQ(driveTask(clock, std::move(sending)), MessageSendOutcome::cancelled);
    const RunCancellation byTheUser{RunCancellationReason::userRequested};
    const ChatMessage stopped = list.messages().last();
    ASSERT_EQ(stopped.status, MessageStatus::cancelled);
    ASSERT_EQ(stopped.cancellation, byTheUser);
    ASSERT_FALSE(stopped.content.isEmpty()) << "the answer had begun before it asked";

    const auto stored = demo.store.messages("demo-report");
    ASSERT_EQ(stored.size(), 2u) << "the question and the stopped answer";
    EXPECT_EQ(stored[1].status(), llm::CHAT_MESSAGE_STATUS_CANCELLED);
    EXPECT_EQ(QString::fromStdString(stored[1].content()), stopped.content);

    MessageListNotifier reopened(backend, registry);
    reopened.setScope(report);
    driveTask(clock, waitForLoad(reopened));
    const QList<ChatMessage> messages = reopened.messages();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0].content, QStringLiteral("请在审批后搜索资料"));
    EXPECT_EQ(messages[1].id, stopped.id);
    EXPECT_EQ(messages[1].status, MessageStatus::cancelled);
    EXPECT_EQ(messages[1].content, stopped.content);
    EXPECT_EQ(messages[1].cancellation, byTheUser) << "the notice of why it ended stays";
}

// The task list speaks a task's status by its word: the demo's tasks are at rest, never of a
// status the list can only call "unknown".
TEST(DemoConversation, EveryTaskOfTheDemoHasAStatusTheTaskListNames)
{
    test::DemoConversation demo(std::chrono::milliseconds(0));
    test::FakeNodeAgentServer server;
    demo.addTo(server);
    const std::vector<llm::Thread> threads = demo.threads.records.threads();
    ASSERT_FALSE(threads.empty());
    for (const llm::Thread& thread : threads) {
        EXPECT_EQ(thread.status(), llm::THREAD_STATUS_IDLE) << thread.title();
    }
}

} // namespace
} // namespace tolvane
