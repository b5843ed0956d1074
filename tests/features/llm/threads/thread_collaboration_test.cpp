// Messages between threads: the checked requests, how messages and watch events are read, and the
// send, listing and live watch against the fake node agent.

#include "features/llm/data/common/llm_reply_error.h"
#include "features/llm/data/common/llm_request_error.h"
#include "features/llm/data/threads/thread_collaboration_pager.h"
#include "features/llm/data/threads/thread_collaboration_reading.h"
#include "features/llm/data/threads/thread_collaboration_requests.h"
#include "features/llm/data/threads/thread_collaboration_watch.h"
#include "features/llm/data/threads/thread_grpc_service.h"

#include "tests/features/llm/fake_agent_channel.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_llm/fake_thread_service.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/fake_node_agent/pump_until.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using testing::waitForTask;
using test::StreamScript;
using test::UnaryReply;
namespace common = brivanta::client::common;

// The content and the correlation id carry blanks at both ends so that trimming can be seen. The
// reply id, the kind and the turn trigger are left unset, which lets the first test check their
// defaults.
AgentMessageDraft draft()
{
    AgentMessageDraft d;
    d.requestId = "r1";
    d.sourceThreadId = "t-source";
    d.targetThreadId = "t-target";
    d.content = "  please review  ";
    d.correlationId = " corr ";
    return d;
}

// The id matches the target in draft(), so send() accepts this thread with project "p1". Version
// 12 is the number to look for in the sent request.
llm::Thread targetThread(const std::string& project = "p1")
{
    llm::Thread thread;
    thread.set_thread_id("t-target");
    thread.set_project_id(project);
    thread.set_version(12);
    return thread;
}

TEST(ThreadCollaborationRequests, ASendCarriesTheTargetsVersionAndTrimmedText)
{
    // The expected version comes from the thread that was read, not from the draft. The kind and
    // the turn trigger are not set by draft(), so the checks below show what a send carries when
    // the caller chooses neither.
    const auto request = ThreadCollaborationRequests::send(draft(), targetThread(), "p1");
    EXPECT_EQ(request.expected_target_version(), 12);
    EXPECT_EQ(request.content(), "please review");
    EXPECT_EQ(request.correlation_id(), "corr");
    EXPECT_EQ(request.reply_to_message_id(), "");
    EXPECT_EQ(request.kind(), llm::AGENT_MESSAGE_KIND_USER_GUIDANCE);
    EXPECT_TRUE(request.trigger_turn());

    struct Case {
        const char* name;
        std::function<void(AgentMessageDraft&)> change;
        std::string project;
    };
    // Each row spoils one thing in a draft that is otherwise accepted. The last two rows concern
    // the fit with the thread read: it must be the draft's target, and its project must be the
    // caller's, so "p2" is refused against a thread in "p1".
    const Case refused[] = {
        {"blank request id", [](auto& d) { d.requestId = " "; }, "p1"},
        {"one thread on both ends", [](auto& d) { d.sourceThreadId = d.targetThreadId; }, "p1"},
        {"blank content", [](auto& d) { d.content = " \n"; }, "p1"},
        {"unspecified kind", [](auto& d) { d.kind = llm::AGENT_MESSAGE_KIND_UNSPECIFIED; }, "p1"},
        {"target read is another thread", [](auto& d) { d.targetThreadId = "t-other"; }, "p1"},
        {"target in another project", [](auto&) {}, "p2"},
    };
    for (const auto& c : refused) {
        // A fresh draft for each row keeps the change of one row from leaking into the next.
        auto d = draft();
        c.change(d);
        EXPECT_THROW(ThreadCollaborationRequests::send(d, targetThread(), c.project), LlmRequestError) << c.name;
    }
}

TEST(ThreadCollaborationRequests, ListingsReadsAndWatches)
{
    const auto page = ThreadCollaborationRequests::listPage("t1", {llm::AGENT_MESSAGE_DIRECTION_INCOMING, true, false}, "n");
    EXPECT_EQ(page.page_size(), 20);
    EXPECT_EQ(page.direction(), llm::AGENT_MESSAGE_DIRECTION_INCOMING);
    EXPECT_TRUE(page.unread_only());
    // An empty filter means all directions, but an explicitly unspecified direction is refused, so
    // the default comes from the filter type and is not a repair of bad input.
    EXPECT_EQ(ThreadCollaborationRequests::listPage("t1", {}).direction(), llm::AGENT_MESSAGE_DIRECTION_ALL);
    EXPECT_THROW(ThreadCollaborationRequests::listPage("t1", {llm::AGENT_MESSAGE_DIRECTION_UNSPECIFIED}),
        LlmRequestError);

    // Ids are trimmed, blank ones dropped and duplicates merged: " m1 " and "m1" become one id, ""
    // disappears and "m2" stays, which leaves two.
    EXPECT_EQ(ThreadCollaborationRequests::markRead("t1", {" m1 ", "m1", "", "m2"}).message_ids_size(), 2);
    // The 101 ids are all different, "0" to "100", so merging duplicates cannot bring the count
    // down and the list is refused for its size.
    QStringList many;
    for (int i = 0; i < 101; ++i)
        many << QString::number(i);
    EXPECT_THROW(ThreadCollaborationRequests::markRead("t1", many), LlmRequestError);
    // After the blank id is dropped nothing is left to mark, and that is an error, not a request
    // with an empty list.
    EXPECT_THROW(ThreadCollaborationRequests::markRead("t1", {" "}), LlmRequestError);
    EXPECT_THROW(ThreadCollaborationRequests::markRead("", {"m1"}), LlmRequestError);

    // A negative position is raised to 0 instead of being refused, so -4 asks for the activity
    // from the start.
    const auto watch = ThreadCollaborationRequests::watch("t1", -4);
    EXPECT_EQ(watch.after_activity_sequence(), 0);
    EXPECT_EQ(watch.direction(), llm::AGENT_MESSAGE_DIRECTION_ALL);
}

// The default id suits tests that look only at the position; the service tests pass their own id
// to tell delivered messages apart.
llm::AgentMessage message(std::int64_t activity, const char* id = "m")
{
    llm::AgentMessage m;
    m.set_message_id(id);
    m.set_source_thread_id("t-source");
    m.set_target_thread_id("t-target");
    m.set_activity_sequence(activity);
    return m;
}

TEST(ThreadCollaborationReading, MessagesAreReadFromTheThreadsSide)
{
    // Marking as read is offered only on the receiving side and only while the message is unread.
    // The same message is outgoing for "t-source", so the sender gets no such offer.
    auto m = message(1);
    m.set_read_status(llm::AGENT_MESSAGE_READ_STATUS_UNREAD);
    EXPECT_TRUE(ThreadCollaborationReading::offersMarkRead(m, "t-target"));
    EXPECT_FALSE(ThreadCollaborationReading::offersMarkRead(m, "t-source"));
    EXPECT_TRUE(ThreadCollaborationReading::isOutgoing(m, "t-source"));
    m.set_read_status(llm::AGENT_MESSAGE_READ_STATUS_READ);
    EXPECT_FALSE(ThreadCollaborationReading::offersMarkRead(m, "t-target"));

    // A run that waits for the user does not count as going on, although it has not finished;
    // pending and running do.
    const std::pair<llm::AgentMessageExecutionStatus, bool> runs[] = {
        {llm::AGENT_MESSAGE_EXECUTION_STATUS_PENDING, true},
        {llm::AGENT_MESSAGE_EXECUTION_STATUS_RUNNING, true},
        {llm::AGENT_MESSAGE_EXECUTION_STATUS_WAITING_USER, false},
        {llm::AGENT_MESSAGE_EXECUTION_STATUS_COMPLETED, false},
    };
    for (const auto& [status, goingOn] : runs) {
        m.set_execution_status(status);
        EXPECT_EQ(ThreadCollaborationReading::runGoingOn(m), goingOn) << status;
    }
}

TEST(ThreadCollaborationCursor, PassesOnlyNewActivity)
{
    struct Case {
        const char* name;
        bool error;
        std::optional<std::int64_t> activity;
        CollaborationEventStep step;
        std::int64_t cursorAfter;
    };
    // Applied in order to one cursor that starts at 5.
    const Case cases[] = {
        {"older activity", false, 3, CollaborationEventStep::skip, 5},
        {"same position", false, 5, CollaborationEventStep::skip, 5},
        {"new activity", false, 8, CollaborationEventStep::deliver, 8},
        {"neither field", false, std::nullopt, CollaborationEventStep::skip, 8},
        {"error beside a message", true, 20, CollaborationEventStep::fail, 8},
        {"error alone", true, std::nullopt, CollaborationEventStep::fail, 8},
    };
    // The cursor lives across all rows, so their order is part of the test. From 5, positions 3
    // and 5 are skipped, 8 is delivered and becomes the new position, and the later rows leave it
    // at 8. Position 20 arrives beside an error, so it neither counts as delivered nor moves the
    // cursor.
    ThreadCollaborationCursor cursor(5);
    for (const auto& c : cases) {
        llm::ThreadCollaborationEvent event;
        if (c.error)
            event.mutable_error()->set_code(common::ERROR_CODE_NOT_FOUND);
        // Without an activity the message stays unset, which gives the event with neither field.
        // Calling mutable_message() would already mark it as present.
        if (c.activity)
            *event.mutable_message() = message(*c.activity);
        EXPECT_EQ(cursor.apply(event), c.step) << c.name;
        EXPECT_EQ(cursor.position(), c.cursorAfter) << c.name;
    }
}

class ThreadCollaborationServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The service is registered before the server starts, and the channel connects to the
        // server once it runs.
        server.addService(&threads);
        server.start();
        channels.connectTo(server);
    }

    // The message id is built from the activity, so event(6) delivers "m6" and a list of ids shows
    // which positions came through.
    static llm::ThreadCollaborationEvent event(std::int64_t activity)
    {
        llm::ThreadCollaborationEvent e;
        *e.mutable_message() = message(activity, ("m" + std::to_string(activity)).c_str());
        return e;
    }

    // Declared first so that it is destroyed last: the server keeps a pointer to this service and
    // must be gone before it.
    test::FakeThreadService threads;
    test::FakeNodeAgentServer server;
    FakeAgentChannel channels;
};

TEST_F(ThreadCollaborationServiceTest, ASendReadsTheTargetFirst)
{
    llm::ThreadResponse target;
    target.set_success(true);
    *target.mutable_thread() = targetThread();
    threads.getThread.push(UnaryReply<llm::ThreadResponse>::success(target));
    llm::AgentMessageResponse stored;
    stored.set_success(true);
    stored.mutable_message()->set_message_id("stored");
    threads.sendAgentMessage.push(UnaryReply<llm::AgentMessageResponse>::success(stored));
    // The second read of the target finds the same thread in project "p2", while the caller still
    // sends from "p1".
    auto elsewhere = target;
    elsewhere.mutable_thread()->set_project_id("p2");
    threads.getThread.push(UnaryReply<llm::ThreadResponse>::success(elsewhere));

    ThreadGrpcService service(channels);
    // One call to the service makes two calls to the node: it reads the target, then sends with
    // the version just read, here 12.
    EXPECT_EQ(waitForTask(service.sendAgentMessage(draft(), "p1")).message_id(), "stored");
    ASSERT_EQ(threads.sentMessages().size(), 1u);
    EXPECT_EQ(threads.sentMessages()[0].expected_target_version(), 12);

    // The draft is unchanged, but the target read now lies in another project. The count of sent
    // messages stays at 1, which proves that the check happens between the read and the send.
    EXPECT_THROW(waitForTask(service.sendAgentMessage(draft(), "p1")), LlmRequestError);
    EXPECT_EQ(threads.sentMessages().size(), 1u);

    // A draft that breaks the rules does not even read the target.
    auto empty = draft();
    empty.content = " ";
    // Forgets the calls made so far, so that the empty list below speaks only for the last
    // attempt.
    server.clearCalls();
    EXPECT_THROW(waitForTask(service.sendAgentMessage(empty, "p1")), LlmRequestError);
    EXPECT_TRUE(server.calls().empty());
}

TEST_F(ThreadCollaborationServiceTest, MarkingReadReturnsTheUnreadCount)
{
    llm::MarkAgentMessagesReadResponse marked;
    marked.set_success(true);
    marked.set_unread_count(3);
    threads.markAgentMessagesRead.push(UnaryReply<llm::MarkAgentMessagesReadResponse>::success(marked));
    llm::MarkAgentMessagesReadResponse refused;
    // The gRPC call succeeds, but the response carries an error and no success flag. That must be
    // thrown; returning its unread count would give a plain 0.
    refused.mutable_error()->set_code(common::ERROR_CODE_NOT_FOUND);
    threads.markAgentMessagesRead.push(UnaryReply<llm::MarkAgentMessagesReadResponse>::success(refused));
    ThreadGrpcService service(channels);
    EXPECT_EQ(waitForTask(service.markAgentMessagesRead("t1", QStringList{"m1"})), 3);
    EXPECT_THROW(waitForTask(service.markAgentMessagesRead("t1", QStringList{"m1"})), CommonPublicFailure);
}

TEST_F(ThreadCollaborationServiceTest, TheFirstPageGivesTheWatchCursor)
{
    // The highest activity, 11, stands in the middle, so taking the first or the last message of
    // the page as the cursor would give 7 or 4 and fail.
    llm::ListThreadCollaborationResponse first;
    first.set_success(true);
    *first.add_messages() = message(7);
    *first.add_messages() = message(11);
    *first.add_messages() = message(4);
    first.set_next_page_token("n1");
    llm::ListThreadCollaborationResponse last;
    // The second page holds a higher position, 30, to show that later pages leave the cursor
    // alone. If it moved to 30, a watch started from it would skip activity between 11 and 30.
    last.set_success(true);
    *last.add_messages() = message(30);
    // A token of blanks ends the listing just as an empty one does.
    last.set_next_page_token(" ");
    threads.listThreadCollaboration.push(UnaryReply<llm::ListThreadCollaborationResponse>::success(first));
    threads.listThreadCollaboration.push(UnaryReply<llm::ListThreadCollaborationResponse>::success(last));

    ThreadGrpcService service(channels);
    ThreadCollaborationPager pager(service, "t1");
    // There is no cursor before the first page is loaded. An empty value keeps that apart from
    // position 0, which would be a real place to start.
    EXPECT_FALSE(pager.watchCursor());
    EXPECT_TRUE(waitForTask(pager.loadMore()));
    EXPECT_EQ(pager.watchCursor(), 11);
    EXPECT_TRUE(waitForTask(pager.loadMore()));
    EXPECT_EQ(pager.watchCursor(), 11);
    EXPECT_FALSE(pager.hasMore());
    // After the last page loadMore() returns false without asking the node, which is why only two
    // listings are recorded below.
    EXPECT_FALSE(waitForTask(pager.loadMore()));
    const auto listings = threads.collaborationListings();
    ASSERT_EQ(listings.size(), 2u);
    EXPECT_EQ(listings[1].page_token(), "n1");
}

TEST_F(ThreadCollaborationServiceTest, TheWatchReopensFromItsCursorAndEndsOnAnError)
{
    // The watch starts after 3, so 2 is skipped and 6 is delivered. The empty event is skipped
    // without ending the watch. The stream then breaks with UNAVAILABLE, which makes the watch
    // reopen instead of reporting an end.
    threads.watchThreadCollaboration.push(StreamScript<llm::ThreadCollaborationEvent>()
            .message(event(2))
            .message(event(6))
            .message(llm::ThreadCollaborationEvent())
            .end(grpc::Status(grpc::StatusCode::UNAVAILABLE, "gone")));
    // This event holds both a message and an error. The error wins: "m50" is not delivered, and
    // the cursor stays at 9.
    llm::ThreadCollaborationEvent failed = event(50);
    failed.mutable_error()->set_code(common::ERROR_CODE_NOT_FOUND);
    // The reopened stream repeats 6, which the cursor filters out, so the message is not delivered
    // twice. The script stays open at its end, so the watch ends because of the error event and
    // not because the stream closed.
    threads.watchThreadCollaboration.push(StreamScript<llm::ThreadCollaborationEvent>()
            .message(event(6))
            .message(event(9))
            .message(failed)
            .stayOpen());

    ThreadGrpcService service(channels);
    // The callbacks capture these locals by reference, so they are declared before the watch and
    // outlive it.
    std::vector<std::string> delivered;
    bool ended = false;
    std::exception_ptr failure;
    ThreadCollaborationWatch watch(service, "t1", 3,
        {[&](const llm::AgentMessage& m) { delivered.push_back(m.message_id()); },
            [&](std::exception_ptr e) {
                ended = true;
                failure = e;
            }});
    watch.start();
    // The events arrive asynchronously, so the test pumps until the end callback has run and only
    // then looks at the results.
    ASSERT_TRUE(test::pumpUntil([&] { return ended; }));

    EXPECT_EQ(delivered, (std::vector<std::string>{"m6", "m9"}));
    EXPECT_EQ(watch.cursor(), 9);
    EXPECT_FALSE(watch.isRunning());
    // Two opens were recorded: the first from the given start, 3, the second from the last
    // delivered position, 6.
    const auto watches = threads.watches();
    ASSERT_EQ(watches.size(), 2u);
    EXPECT_EQ(watches[0].after_activity_sequence(), 3);
    EXPECT_EQ(watches[1].after_activity_sequence(), 6);
    // The failure is kept as an exception_ptr and thrown again here to read its kind. It must be
    // the error from the event, not the earlier UNAVAILABLE, which the watch recovered from.
    try {
        std::rethrow_exception(failure);
    } catch (const CommonPublicFailure& mapped) {
        EXPECT_EQ(mapped.kind, CommonPublicFailureKind::notFound);
    }
}

// Hands out the channel once: afterwards the connection is gone, as after a failed reconnect.
class ChannelOnlyOnce : public ChannelProvider {
public:
    // Keeps only a reference, so the inner provider must outlive this object.
    explicit ChannelOnlyOnce(const ChannelProvider& inner) : inner_(inner) {}
    std::shared_ptr<GrpcChannel> currentChannel() const override
    {
        // The counter is compared before it is raised: the first call sees 0 and gets the channel,
        // later calls see 1 or more and get null.
        return handedOut_++ == 0 ? inner_.currentChannel() : nullptr;
    }

private:
    const ChannelProvider& inner_;
    // Mutable because currentChannel() is const but has to count its calls.
    mutable int handedOut_ = 0;
};

TEST_F(ThreadCollaborationServiceTest, AWatchThatCannotReopenEndsWithThatError)
{
    // Each open would end at once with UNAVAILABLE, so the watch tries to reopen right after its
    // first stream.
    threads.watchThreadCollaboration.setFallback(
        StreamScript<llm::ThreadCollaborationEvent>().end(grpc::Status(grpc::StatusCode::UNAVAILABLE, "down")));
    ChannelOnlyOnce once(channels);
    ThreadGrpcService service(once);
    bool ended = false;
    std::exception_ptr failure;
    // The message callback is left empty, as the scripted stream ends without a message.
    ThreadCollaborationWatch watch(service, "t1", 0, {{}, [&](std::exception_ptr e) {
                                                          ended = true;
                                                          failure = e;
                                                      }});
    watch.start();
    ASSERT_TRUE(test::pumpUntil([&] { return ended; }));
    EXPECT_FALSE(watch.isRunning());
    // The reported error is the one from the failed reopen, not the UNAVAILABLE that led to it.
    // Only one watch reached the node, because the second attempt had no channel to go through.
    EXPECT_THROW(std::rethrow_exception(failure), ChannelNotInitializedError);
    EXPECT_EQ(threads.watches().size(), 1u);

    // Without a channel from the start, nothing runs either.
    ThreadCollaborationWatch later(service, "t1", 0, {});
    // The single channel is already spent, so start() itself throws to its caller. This failure
    // does not pass through the end callback, and the watch must not be left marked as running.
    EXPECT_THROW(later.start(), ChannelNotInitializedError);
    EXPECT_FALSE(later.isRunning());
}

TEST_F(ThreadCollaborationServiceTest, AWatchThatKeepsFailingGivesUp)
{
    // Unlike a pushed script, the fallback serves each open, so no attempt ever makes progress.
    threads.watchThreadCollaboration.setFallback(
        StreamScript<llm::ThreadCollaborationEvent>().end(grpc::Status(grpc::StatusCode::UNAVAILABLE, "down")));
    ThreadGrpcService service(channels);
    bool ended = false;
    std::exception_ptr failure;
    ThreadCollaborationWatch watch(service, "t1", 0, {{}, [&](std::exception_ptr e) {
                                                          ended = true;
                                                          failure = e;
                                                      }});
    watch.start();
    ASSERT_TRUE(test::pumpUntil([&] { return ended; }));
    // The first open is not counted as a reopen, so the node sees one watch more than kMaxReopens
    // before the watch gives up.
    EXPECT_EQ(threads.watches().size(), static_cast<std::size_t>(1 + ThreadCollaborationWatch::kMaxReopens));
    // When the tries are used up, the end callback receives the transport failure, as no event
    // carried an error of its own.
    EXPECT_THROW(std::rethrow_exception(failure), GrpcPublicFailure);
}

} // namespace
} // namespace tolvane
