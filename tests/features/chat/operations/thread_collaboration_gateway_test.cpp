// Collaboration between threads: refusals before any call, a target outside the project, and a
// live watch that skips old activity and reopens after a drop in fake time.

#include "tests/features/chat/operations/operations_fixture.h"

#include "features/chat/operations/llm_thread_collaboration_gateway.h"

#include "features/llm/data/common/llm_reply_error.h"
#include "features/llm/data/common/llm_request_error.h"

#include "testing/fake_clock/fake_clock.h"
#include "testing/fake_node_agent/pump_until.h"

namespace tolvane {
namespace {

using testing::waitForTask;

// Exercises LlmThreadCollaborationGateway from argument checks to a live watch. Sending first
// reads the target thread, compares its project with the draft's, and only then sends with the
// version it read. A watch remembers the highest activity sequence delivered, drops anything not
// above it, and resumes from it when certain stream breaks make it reopen. The watch tests run on
// a fake clock and pump events until the gateway reaches a known state. The draft built here is
// valid, with spaces around the target and the content so that trimming can be checked.
ThreadMessageDraft draft()
{
    ThreadMessageDraft d;
    d.requestId = "req";
    d.projectId = "p1";
    d.sourceThreadId = "t-source";
    d.targetThreadId = " t-target ";
    d.kind = llm::AGENT_MESSAGE_KIND_DELEGATION;
    d.content = " do this ";
    return d;
}

// Version 8 is there to be found again as the expected target version of the message sent
// afterwards.
llm::ThreadResponse targetIn(const std::string& project)
{
    llm::ThreadResponse reply;
    reply.set_success(true);
    reply.mutable_thread()->set_thread_id("t-target");
    reply.mutable_thread()->set_project_id(project);
    reply.mutable_thread()->set_version(8);
    return reply;
}

TEST_F(OperationsTest, CollaborationRefusalsComeBeforeAnyCall)
{
    LlmThreadCollaborationGateway gateway(channels);
    // Each copy of the valid draft breaks one rule: source and target are the same thread, the
    // project is blank, or the kind is unspecified.
    auto toItself = draft();
    toItself.targetThreadId = "t-source";
    auto noProject = draft();
    noProject.projectId = " ";
    auto noKind = draft();
    noKind.kind = llm::AGENT_MESSAGE_KIND_UNSPECIFIED;
    for (const auto& d : {toItself, noProject, noKind})
        EXPECT_EQ(failureOf<LlmRequestError>(gateway.sendThreadMessage(d)), "invalid thread collaboration input");

    // The 101 ids all differ, so dropping repeats cannot bring the list under the limit.
    QStringList many;
    for (int i = 0; i < 101; ++i)
        many << QString::number(i);
    EXPECT_EQ(failureOf<LlmRequestError>(gateway.markAgentMessagesRead("t1", many)), "invalid collaboration read request");
    // The page query is checked at the call itself, which returns no task to wait for, so the
    // refusal is caught here and not through failureOf.
    for (const auto& [thread, direction] : {std::pair{"t1", llm::AGENT_MESSAGE_DIRECTION_UNSPECIFIED},
             std::pair{" ", llm::AGENT_MESSAGE_DIRECTION_ALL}}) {
        try {
            gateway.collaborationPages(thread, {direction, false, false});
            ADD_FAILURE() << "no refusal for '" << thread << "'";
        } catch (const LlmRequestError& refused) {
            EXPECT_STREQ(refused.what(), "invalid collaboration activity query");
        }
    }
    // A starting sequence below zero is refused before a stream is opened, while 0 is accepted by
    // the tests below.
    EXPECT_THROW(gateway.watchThreadCollaboration("t1", -1, {}), LlmRequestError);
    EXPECT_TRUE(server.calls().empty());

    // Three ids that are one id once trimmed and cleaned are sent once.
    llm::MarkAgentMessagesReadResponse marked;
    marked.set_success(true);
    // The two counts differ on purpose: the result must be the 2 still unread, not the 1 just
    // marked.
    marked.set_unread_count(2);
    marked.set_marked_count(1);
    threads.markAgentMessagesRead.push(test::UnaryReply<llm::MarkAgentMessagesReadResponse>::success(marked));
    EXPECT_EQ(waitForTask(gateway.markAgentMessagesRead("t1", {" m1", "m1", ""})), 2);
}

TEST_F(OperationsTest, AMessageGoesOnlyToAThreadOfTheProject)
{
    LlmThreadCollaborationGateway gateway(channels);
    // The thread is found but belongs to p2 while the draft says p1, so the send stops after the
    // lookup and no message goes out.
    threads.getThread.push(test::UnaryReply<llm::ThreadResponse>::success(targetIn("p2")));
    EXPECT_EQ(failureOf<LlmReplyError>(gateway.sendThreadMessage(draft())), "target thread is outside the current project");
    EXPECT_TRUE(threads.sentMessages().empty());

    threads.getThread.push(test::UnaryReply<llm::ThreadResponse>::success(targetIn("p1")));
    llm::AgentMessageResponse stored;
    stored.set_success(true);
    stored.mutable_message()->set_message_id("sent");
    threads.sendAgentMessage.push(test::UnaryReply<llm::AgentMessageResponse>::success(stored));
    EXPECT_EQ(waitForTask(gateway.sendThreadMessage(draft())).message_id(), "sent");
    // The first message to reach the fake, since the refused attempt sent none. Target and content
    // arrive trimmed.
    const auto sent = threads.sentMessages().at(0);
    EXPECT_EQ(sent.expected_target_version(), 8);
    EXPECT_EQ(sent.target_thread_id(), "t-target");
    EXPECT_EQ(sent.content(), "do this");
    EXPECT_TRUE(lastDeadlineIs("/brivanta.facade.llm.ThreadService/SendAgentMessage", std::chrono::seconds(30)));
}

// Id and sequence come from the same number, so the delivered ids tell which sequences got
// through.
llm::ThreadCollaborationEvent activity(std::int64_t sequence)
{
    llm::ThreadCollaborationEvent event;
    event.mutable_message()->set_message_id("m" + std::to_string(sequence));
    event.mutable_message()->set_activity_sequence(sequence);
    return event;
}

TEST_F(OperationsTest, TheWatchSkipsOldActivityAndReopensAfterADrop)
{
    // Set up before the watch so that the reopening delay runs on fake time.
    ScopedFakeClock time;
    // Starting after 0, the first 5 is delivered, the second 5 and the 4 are not above it and are
    // dropped, and 6 is delivered. The stream then breaks with a status that allows reopening.
    threads.watchThreadCollaboration.push(test::StreamScript<llm::ThreadCollaborationEvent>()
            .message(activity(5))
            .message(activity(5))
            .message(activity(4))
            .message(activity(6))
            .end(grpc::Status(grpc::StatusCode::UNAVAILABLE, "dropped")));
    threads.watchThreadCollaboration.push(test::StreamScript<llm::ThreadCollaborationEvent>().message(activity(7)).end());

    LlmThreadCollaborationGateway gateway(channels);
    std::vector<std::string> delivered;
    bool ended = false;
    // The end callback sets the flag only when it gets no failure, so a watch that ended with an
    // error would fail the wait further down.
    auto watch = gateway.watchThreadCollaboration(" t1 ", 0,
        {[&](const llm::AgentMessage& m) { delivered.push_back(m.message_id()); },
            [&](std::exception_ptr failure) { ended = !failure; }});

    // A pending timer means the break has been handled, so the delivered list is complete for the
    // first stream.
    ASSERT_TRUE(test::pumpUntil([&] { return time.pendingTimerCount() == 1; }));
    EXPECT_EQ(delivered, (std::vector<std::string>{"m5", "m6"}));
    // The delay is 200 ms: at 199 there is still one watch, and the next millisecond opens the
    // second.
    EXPECT_EQ(time.nextDueInMs(), 200);
    time.advance(199);
    EXPECT_EQ(threads.watches().size(), 1u);
    time.advance(1);
    ASSERT_TRUE(test::pumpUntil([&] { return ended; }));
    EXPECT_EQ(delivered.back(), "m7");
    const auto watches = threads.watches();
    ASSERT_EQ(watches.size(), 2u);
    EXPECT_EQ(watches[0].thread_id(), "t1");
    // The second stream asks for activity after 6, the last one delivered, not after the 0 the
    // caller gave. Its normal end finishes the watch without another attempt.
    EXPECT_EQ(watches[1].after_activity_sequence(), 6);
    EXPECT_TRUE(lastDeadlineIs("/brivanta.facade.llm.ThreadService/WatchThreadCollaboration", std::chrono::seconds(10800)));
}

// A status outside the two named ends the watch for good and hands the failure to the end
// callback, even after activity has arrived.
TEST_F(OperationsTest, OnlyUnavailableOrDeadlineBreaksReopenTheWatch)
{
    ScopedFakeClock time;
    threads.watchThreadCollaboration.push(test::StreamScript<llm::ThreadCollaborationEvent>()
            .message(activity(3))
            .end(grpc::Status(grpc::StatusCode::RESOURCE_EXHAUSTED, "busy")));
    LlmThreadCollaborationGateway gateway(channels);
    std::exception_ptr failure;
    bool ended = false;
    auto watch = gateway.watchThreadCollaboration("t1", 0, {{}, [&](std::exception_ptr e) {
                                                                 ended = true;
                                                                 failure = e;
                                                             }});
    ASSERT_TRUE(test::pumpUntil([&] { return ended; }));
    EXPECT_THROW(std::rethrow_exception(failure), GrpcPublicFailure);
    // No timer is waiting and only one stream was opened, so no reopening is under way or planned.
    EXPECT_EQ(time.pendingTimerCount(), 0);
    EXPECT_EQ(threads.watches().size(), 1u);
}

} // namespace
} // namespace tolvane
