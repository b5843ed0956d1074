// The message list against the fake node agent over mutual TLS: history loaded, a turn sent, its
// answer streamed through a dropped watch and a sequence gap to completion, and the node agent's
// message ids adopted.

#include "features/chat/state/background_run_registry.h"
#include "features/chat/state/llm_message_list_backend.h"
#include "features/chat/state/message_list_notifier.h"

#include "features/chat/engine/llm_control_service.h"
#include "features/chat/engine/llm_grpc_service.h"
#include "features/chat/engine/run_watch_exception.h"
#include "features/chat/operations/llm_thread_operations.h"

#include "tests/features/llm/fake_agent_channel.h"

#include "testing/fake_clock/drive_task.h"
#include "testing/fake_llm/fake_run_service.h"
#include "testing/fake_llm/fake_thread_service.h"
#include "testing/fake_llm/run_event_scripts.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"

#include <QCoro/QCoroSignal>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::runEvent;
using test::scriptOf;
using test::UnaryReply;

const MessageListScope kScope{QStringLiteral("project-1"), QStringLiteral("thread-1")};

// Used for both the start reply and the lookup reply, so they describe the same run. The two
// message ids are the ones the list must adopt in place of its own.
llm::Run run()
{
    llm::Run run;
    run.set_run_id("run-1");
    run.set_thread_id("thread-1");
    run.set_user_message_id("user-stable");
    run.set_assistant_message_id("answer-stable");
    return run;
}

// A single completed question, m0. It makes the loaded list one message long, which the later
// index checks rely on.
llm::ListThreadMessagesResponse history()
{
    llm::ListThreadMessagesResponse page;
    page.set_success(true);
    auto* earlier = page.add_messages();
    earlier->set_message_id("m0");
    earlier->set_thread_id("thread-1");
    earlier->set_role(llm::MESSAGE_ROLE_USER);
    earlier->set_content("earlier question");
    earlier->set_status(llm::CHAT_MESSAGE_STATUS_COMPLETED);
    return page;
}

// The secrets go by reference so that the caller can see them wiped after the send. Both arguments
// must outlive the coroutine, which holds because driveTask runs it to its end within the test.
QCoro::Task<MessageSendOutcome> sendAndWait(MessageListNotifier& list, std::vector<RunSkillSecretInput>& secrets)
{
    co_return co_await list.sendMessage(QStringLiteral("hello"), {}, secrets);
}

QCoro::Task<void> waitForLoad(MessageListNotifier& list)
{
    // The condition is tested before the first wait, since the load may already have finished and
    // its signal would not come again. It is tested after each signal too, because a change need
    // not mean that the scope is bound.
    while (!list.boundScope())
        co_await qCoro(&list, &NotifierBase::changed);
}

// The path by sequence number: the first watch gives 1 and 2 and drops, the second gives 4 and so
// reveals that 3 is missing, the snapshot replays 1 to 4, and the third watch delivers the
// terminal 5. The replay overlaps what was already shown, so the final text "t1t2t3t4" also proves
// that no piece is applied twice.
TEST(MessageListEndToEnd, SendStreamsThroughADropAndAGapAndAdoptsIds)
{
    ScopedFakeClock clock;
    test::FakeRunService runs;
    test::FakeThreadService threads;
    test::FakeNodeAgentServer server;
    // Services are registered before the server starts, and the channel connects only after that.
    // They are declared before the server, so they are still alive when it is destroyed.
    server.addService(&runs);
    server.addService(&threads);
    server.start();
    FakeAgentChannel channels;
    channels.connectTo(server);
    LLMGrpcService service{channels};

    threads.listThreadMessages.pushSuccess(history());
    // An empty listing, so opening the thread finds no run to resume and the later send is the
    // only one.
    llm::ListRunsResponse noRuns;
    noRuns.set_success(true);
    runs.listRuns.push(UnaryReply<llm::ListRunsResponse>::success(noRuns));
    llm::StartRunResponse started;
    started.set_success(true);
    *started.mutable_run() = run();
    runs.startRun.push(UnaryReply<llm::StartRunResponse>::success(started));
    llm::GetRunResponse found;
    found.set_success(true);
    *found.mutable_run() = run();
    runs.getRun.push(UnaryReply<llm::GetRunResponse>::success(found));

    auto first = runEvent(1);
    // The first event names the answer, which ties the streamed text to the id in the run.
    first.set_message_id("answer-stable");
    // Sequence 3 is missing after the drop: the watch replays the stored events from a snapshot.
    runs.watchRun.push(scriptOf(std::vector<llm::RunEvent>{first, runEvent(2)}, grpc::Status(grpc::UNAVAILABLE, "x")));
    runs.watchRun.push(scriptOf(std::vector<llm::RunEvent>{runEvent(4)}));
    runs.watchRun.push(scriptOf(std::vector<llm::RunEvent>{runEvent(5, true)}));
    // The event frame at index 1 is replaced by the same first event as in the live watch, so the
    // replay carries the same message id.
    auto frames = test::snapshotFrames(4);
    *frames[1].mutable_event() = first;
    runs.runSnapshot.push(scriptOf(frames));

    LLMMessageListBackend backend(service);
    BackgroundRunRegistry registry;
    MessageListNotifier list(backend, registry);
    list.setScope(kScope);
    // The history must be bound before the send; otherwise the message count and the positions
    // checked below would depend on timing.
    driveTask(clock, waitForLoad(list));
    ASSERT_EQ(list.messages().size(), 1);

    std::vector<RunSkillSecretInput> secrets{{"skill", "dep", "sha", "s3cret"}};
    const MessageSendOutcome outcome = driveTask(clock, sendAndWait(list, secrets));

    EXPECT_EQ(outcome, MessageSendOutcome::completed);
    // The value "s3cret" has six characters, so six zero bytes mean it was overwritten in place
    // and not merely cleared.
    EXPECT_EQ(secrets[0].value, std::string(6, '\0'));
    // Neither the drop nor the gap may start the run again; recovery only watches it anew.
    EXPECT_EQ(runs.startRequests().size(), 1u);
    const QList<ChatMessage> messages = list.messages();
    // The loaded m0, then the question and the answer, which keep their places when their ids
    // change.
    ASSERT_EQ(messages.size(), 3);
    EXPECT_EQ(messages[1].id, QStringLiteral("user-stable"));
    EXPECT_EQ(messages[1].content, QStringLiteral("hello"));
    EXPECT_EQ(messages[2].id, QStringLiteral("answer-stable"));
    EXPECT_EQ(messages[2].status, MessageStatus::completed);
    EXPECT_EQ(messages[2].content, QStringLiteral("t1t2t3t4"));
    EXPECT_FALSE(list.isGenerating());
    EXPECT_TRUE(registry.state().isEmpty());
    // Opening the thread looked for a run to resume (answered long before the send ended).
    ASSERT_EQ(runs.listRunsRequests().size(), 1u);
    EXPECT_EQ(runs.listRunsRequests()[0].thread_id(), "thread-1");
}

// Leaves a start or a regeneration under request id req-1, which reappears in the ids of the
// pending messages. The coroutine frame owns the secrets and the start data for as long as the
// call needs them.
QCoro::Task<void> startUnconfirmed(LLMGrpcService& service, bool regeneration)
{
    std::vector<RunSkillSecretInput> secrets;
    if (regeneration) {
        co_await service.control().regenerateRunStream("req-1", secrets, "run-1", "thread-1", "earlier question");
    } else {
        RunStart start;
        start.requestId = "req-1";
        start.threadId = "thread-1";
        start.message = "hello";
        co_await service.control().startRunStream(start, secrets);
    }
}

// A start whose reply was lost and whose run the node agent could not find stays pending: opening
// the thread then shows it interrupted. A regeneration answers the question already listed, so
// the question is not shown a second time.
TEST(MessageListEndToEnd, AnUnconfirmedStartShowsItsTurnOnceAfterAReload)
{
    // Both cases share the loaded m0 and a0. A new start adds two pending messages, a regeneration
    // only the assistant one.
    const struct {
        bool regeneration;
        QStringList ids;
    } cases[] = {
        {false, {"m0", "a0", "pending-user:req-1", "pending-assistant:req-1"}},
        {true, {"m0", "a0", "pending-assistant:req-1"}},
    };
    for (const auto& c : cases) {
        ScopedFakeClock clock;
        test::FakeRunService runs;
        test::FakeThreadService threads;
        test::FakeNodeAgentServer server;
        server.addService(&runs);
        server.addService(&threads);
        server.start();
        FakeAgentChannel channels;
        channels.connectTo(server);
        LLMGrpcService service{channels};

        // Bound by reference, so the failure is queued on the very method that this case will
        // call.
        auto& reply = c.regeneration ? runs.regenerateRun : runs.startRun;
        reply.push(UnaryReply<llm::StartRunResponse>::failure(grpc::Status(grpc::UNAVAILABLE, "lost")));
        // Each lookup succeeds as a call but carries no run. That leaves the start unconfirmed,
        // neither refused nor found.
        for (int lookup = 0; lookup < 3; ++lookup)
            runs.getRun.push(UnaryReply<llm::GetRunResponse>::success(llm::GetRunResponse()));
        EXPECT_THROW(driveTask(clock, startUnconfirmed(service, c.regeneration)), RunStartUnconfirmed);
        // The pending start is kept by the service's control object, so the load below has to use
        // this same service.
        ASSERT_TRUE(service.control().pendingRunStart("thread-1")) << c.regeneration;

        // Adds the answer a0, giving the regeneration an already answered question to work on.
        llm::ListThreadMessagesResponse page = history();
        auto* answer = page.add_messages();
        answer->set_message_id("a0");
        answer->set_thread_id("thread-1");
        answer->set_role(llm::MESSAGE_ROLE_ASSISTANT);
        answer->set_content("earlier answer");
        answer->set_status(llm::CHAT_MESSAGE_STATUS_COMPLETED);
        threads.listThreadMessages.pushSuccess(page);
        LLMMessageListBackend backend(service);
        // Reads through the backend directly: the pending messages are already part of what it
        // loads, before any notifier is involved.
        const QList<ChatMessage> shown = driveTask(clock, backend.loadMessages(kScope));
        QStringList ids;
        for (const ChatMessage& message : shown)
            ids << message.id;
        EXPECT_EQ(ids, c.ids) << c.regeneration;
        EXPECT_EQ(shown.last().status, MessageStatus::connectionInterrupted);
    }
}

} // namespace
} // namespace tolvane
