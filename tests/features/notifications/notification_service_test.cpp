/*
 * Drives NotificationGrpcService against a fake server over TLS and checks how listeners share one
 * stream, when a stream is reopened, which space is asked for and which exception a failed unary
 * call ends in. Network steps are awaited with pumpUntil, while reopen delays run on the fake
 * clock and cost no real time. The tests tell calls ever opened from calls open now: a replaced
 * stream raises the first count and leaves the second at one. Recording variables are declared
 * before the listeners that capture them, so they outlive them.
 */
#include "features/notifications/data/notification_grpc_service.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_clock/fake_clock.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_notifications/fake_notification_service.h"
#include "testing/fake_notifications/sample_approvals.h"
#include "testing/log_file/process_log_file.h"

#include "core/grpc/tls_channel.h"
#include "core/services/channel_provider.h"
#include "core/services/common_public_failure.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace tolvane {
namespace {

using test::pumpUntil;

// Lets a test take the channel away and put it back while the service lives. The service keeps a
// reference to this provider, so a later attempt sees the new value; null stands for no channel.
class SwappableChannel : public ChannelProvider {
public:
    std::shared_ptr<GrpcChannel> channel;
    std::shared_ptr<GrpcChannel> currentChannel() const override { return channel; }
};

// The service sits in a unique_ptr so that the destructor can end it while the fake and the server
// are still alive.
class NotificationServiceTest : public ::testing::Test {
protected:
    NotificationServiceTest()
    {
        server.addService(&fake);
        server.start();
        const test::TestPki& pki = server.pki();
        // Needs the started server's address, so it is assigned here and not in the member's
        // initializer.
        channels.channel = std::make_shared<GrpcChannel>(createTlsChannel(TlsChannelConfig{server.address(),
            pki.ca.certificatePem(), pki.client.certificate, pki.client.privateKey, server.authority()}));
    }
    ~NotificationServiceTest() override
    {
        // Listeners go first so no call is left open, then the server's handlers are released.
        service.reset();
        fake.closeStreams();
        pumpUntil([&] { return fake.openApprovalCalls() == 0 && fake.openUnreadCalls() == 0; });
    }

    // Builds handlers that append each count to the given vector and leave errors unhandled. The
    // vector is captured by reference and must outlive the listener.
    SharedEventStream<npb::UnreadCountEvent>::Handlers unreadInto(std::vector<int>& counts)
    {
        return {.onEvent = [&counts](const npb::UnreadCountEvent& e) { counts.push_back(e.count()); }};
    }

    ScopedFakeClock clock;
    test::FakeNotificationService fake;
    test::FakeNodeAgentServer server;
    SwappableChannel channels;
    std::unique_ptr<NotificationGrpcService> service = std::make_unique<NotificationGrpcService>(channels);
};

TEST_F(NotificationServiceTest, UnreadListenersShareOneCallThatClosesWithTheLast)
{
    std::vector<int> first;
    std::vector<int> second;
    SharedStreamListener a = service->watchUnreadCount(unreadInto(first));
    SharedStreamListener b = service->watchUnreadCount(unreadInto(second));
    // Two listeners are registered, yet one call is expected: the second joins the stream the
    // first one started.
    ASSERT_TRUE(pumpUntil([&] { return fake.openUnreadCalls() == 1; }));
    fake.pushUnreadCount(4);
    ASSERT_TRUE(pumpUntil([&] { return first.size() == 1 && second.size() == 1; }));
    EXPECT_EQ(first.front(), 4);

    // The stream stays open because b still listens. After the second push b has two events and a
    // still has one, and the total of opened calls is unchanged.
    a.cancel();
    fake.pushUnreadCount(5);
    ASSERT_TRUE(pumpUntil([&] { return second.size() == 2; }));
    EXPECT_EQ(first.size(), 1u);
    EXPECT_EQ(fake.unreadCallsOpened(), 1);

    b.cancel();
    ASSERT_TRUE(pumpUntil([&] { return fake.openUnreadCalls() == 0; }));
    // Closing after the last listener is deliberate, so no reopen timer may be left behind.
    EXPECT_EQ(clock.pendingTimerCount(), 0);

    // A listener that comes after the close starts a fresh call, the second one opened.
    SharedStreamListener c = service->watchUnreadCount(unreadInto(first));
    ASSERT_TRUE(pumpUntil([&] { return fake.unreadCallsOpened() == 2 && fake.openUnreadCalls() == 1; }));
}

TEST_F(NotificationServiceTest, RefreshReopensTheUnreadCallOnlyWhileListened)
{
    // With nobody listening there is nothing to reopen, so the count stays at zero.
    service->refreshUnreadCountWatch();
    EXPECT_EQ(fake.unreadCallsOpened(), 0);

    std::vector<int> counts;
    SharedStreamListener listener = service->watchUnreadCount(unreadInto(counts));
    ASSERT_TRUE(pumpUntil([&] { return fake.openUnreadCalls() == 1; }));
    service->refreshUnreadCountWatch();
    // Two opened and one open means the old call was replaced, not doubled.
    ASSERT_TRUE(pumpUntil([&] { return fake.unreadCallsOpened() == 2 && fake.openUnreadCalls() == 1; }));
    // The listener was not registered again; it moves to the new call and gets this event once.
    fake.pushUnreadCount(9);
    ASSERT_TRUE(pumpUntil([&] { return counts.size() == 1; }));
    EXPECT_EQ(counts.front(), 9);
}

TEST_F(NotificationServiceTest, ApprovalsOfABlankSpaceWatchPublicAndASpaceChangeReplacesTheCall)
{
    std::vector<std::string> ids;
    int errors = 0;
    // Gives a new set of handlers per listener, all writing to the same ids and errors, so one
    // event heard by two listeners shows up twice.
    auto handlers = [&] {
        return SharedEventStream<npb::ApprovalEvent>::Handlers{
            .onEvent = [&](const npb::ApprovalEvent& e) { ids.push_back(e.approval_id()); },
            .onError = [&](std::exception_ptr) { ++errors; }};
    };
    // Three blanks trim to nothing, and an empty space is watched as "public".
    SharedStreamListener first = service->watchApprovals(QStringLiteral("   "), handlers());
    ASSERT_TRUE(pumpUntil([&] { return fake.openApprovalCalls() == 1; }));

    // The name is trimmed to "team". The first listener is not cancelled: approvals share one
    // stream, which now follows the newer space.
    SharedStreamListener second = service->watchApprovals(QStringLiteral(" team "), handlers());
    ASSERT_TRUE(pumpUntil([&] { return fake.approvalCallsOpened() == 2 && fake.openApprovalCalls() == 1; }));
    EXPECT_EQ(fake.approvalSpaces(), (std::vector<std::string>{"public", "team"}));
    // The replaced call ended on our side: nothing waits to reopen it.
    EXPECT_EQ(clock.pendingTimerCount(), 0);

    fake.pushApproval(test::sampleToolCallApproval());
    // One push gives two ids, since both listeners hang on the replacement call.
    ASSERT_TRUE(pumpUntil([&] { return ids.size() == 2; }));
    EXPECT_EQ(ids, (std::vector<std::string>{"approval-tool", "approval-tool"}));
    EXPECT_EQ(errors, 0);
}

TEST_F(NotificationServiceTest, AnEndedOrFailedApprovalStreamReopensFiveSecondsLaterWithTheSameSpace)
{
    int errors = 0;
    SharedStreamListener listener = service->watchApprovals(QStringLiteral("team"),
        {.onEvent = {}, .onError = [&](std::exception_ptr) { ++errors; }});
    ASSERT_TRUE(pumpUntil([&] { return fake.openApprovalCalls() == 1; }));

    // An end without an error status is not reported to the listener, but it still schedules a
    // reopening.
    fake.endApprovalStream();
    ASSERT_TRUE(pumpUntil([&] { return clock.pendingTimerCount() == 1; }));
    EXPECT_EQ(errors, 0);
    // At 4,999 ms the timer is still pending; the next millisecond completes the 5,000 and opens
    // the second call.
    clock.advance(4'999);
    EXPECT_EQ(clock.pendingTimerCount(), 1);
    clock.advance(1);
    ASSERT_TRUE(pumpUntil([&] { return fake.approvalCallsOpened() == 2 && fake.openApprovalCalls() == 1; }));

    // A failed status reaches onError once and then waits the same five seconds.
    fake.endApprovalStream(grpc::Status(grpc::StatusCode::UNAVAILABLE, "node agent restarting"));
    ASSERT_TRUE(pumpUntil([&] { return errors == 1 && clock.pendingTimerCount() == 1; }));
    clock.advance(5'000);
    ASSERT_TRUE(pumpUntil([&] { return fake.approvalCallsOpened() == 3 && fake.openApprovalCalls() == 1; }));
    EXPECT_EQ(fake.approvalSpaces(), (std::vector<std::string>{"team", "team", "team"}));
}

TEST_F(NotificationServiceTest, AStartWithoutChannelIsRetriedUntilTheChannelComes)
{
    // Takes the channel away but keeps it alive in a local, so that it can be put back later.
    auto channel = std::exchange(channels.channel, nullptr);
    int errors = 0;
    SharedStreamListener listener = service->watchApprovals(QString(),
        {.onEvent = {}, .onError = [&](std::exception_ptr) { ++errors; }});
    // No event loop runs in between: a start without a channel reports its error inside
    // watchApprovals and leaves one retry timer.
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(clock.pendingTimerCount(), 1);
    clock.advance(5'000);
    EXPECT_EQ(errors, 2);

    // The retry at five seconds failed and scheduled another; the one at ten seconds finds the
    // channel. The failed attempts never reached the server, so it has seen a single space.
    channels.channel = channel;
    clock.advance(5'000);
    ASSERT_TRUE(pumpUntil([&] { return fake.openApprovalCalls() == 1; }));
    EXPECT_EQ(fake.approvalSpaces(), (std::vector<std::string>{"public"}));

    listener.cancel();
    ASSERT_TRUE(pumpUntil([&] { return fake.openApprovalCalls() == 0; }));
    EXPECT_EQ(clock.pendingTimerCount(), 0);
}

TEST_F(NotificationServiceTest, UnaryCallsSendTheirFieldsAndAnErrorRecordFails)
{
    npb::ListNotificationsResponse page;
    page.set_total_count(3);
    page.add_notifications()->set_notification_id("n1");
    fake.setListReply(page);
    // waitForTask runs the coroutine to its end and hands back its value, or throws what it threw;
    // the failure checks below rely on that.
    const auto reply = testing::waitForTask(service->listNotifications(2, 20, npb::NOTIFICATION_TYPE_REVIEW, true));
    EXPECT_EQ(reply.total_count(), 3);
    ASSERT_EQ(fake.listRequests().size(), 1u);
    const auto request = fake.listRequests().front();
    EXPECT_EQ(request.page(), 2);
    EXPECT_EQ(request.page_size(), 20);
    EXPECT_EQ(request.type_filter(), npb::NOTIFICATION_TYPE_REVIEW);
    EXPECT_TRUE(request.unread_only());

    npb::RespondToApprovalResponse accepted;
    accepted.set_success(true);
    // A reply may carry an error record with the success code, so its mere presence must not count
    // as a failure.
    accepted.mutable_error()->set_code(brivanta::client::common::ERROR_CODE_SUCCESS);
    fake.setRespondReply(accepted);
    EXPECT_TRUE(testing::waitForTask(service->respondToApproval("a1", true, true, "team")));
    ASSERT_EQ(fake.respondRequests().size(), 1u);
    // Comparing the serialized bytes also catches a field that is set beyond these four.
    EXPECT_EQ(fake.respondRequests().front().SerializeAsString(), [] {
        npb::RespondToApprovalRequest expected;
        expected.set_approval_id("a1");
        expected.set_approved(true);
        expected.set_remember(true);
        expected.set_space_id("team");
        return expected.SerializeAsString();
    }());

    npb::ListNotificationsResponse refused;
    // The transport succeeds here and the refusal lies in the reply. It ends in another exception
    // type than the failed gRPC status further down.
    refused.mutable_error()->set_code(brivanta::client::common::ERROR_CODE_INTERNAL_ERROR);
    refused.mutable_error()->set_message("store unavailable");
    fake.setListReply(refused);
    EXPECT_THROW(testing::waitForTask(service->listNotifications(1, 20, npb::NOTIFICATION_TYPE_UNSPECIFIED, false)),
        CommonPublicFailure);

    fake.setListStatus(grpc::Status(grpc::StatusCode::UNAVAILABLE, "down"));
    EXPECT_THROW(testing::waitForTask(service->listNotifications(1, 20, npb::NOTIFICATION_TYPE_UNSPECIFIED, false)),
        GrpcPublicFailure);

    // Without a channel the call fails before any request can be sent, with an exception type of
    // its own.
    channels.channel.reset();
    EXPECT_THROW(testing::waitForTask(service->markAllAsRead()), ChannelNotInitializedError);
}

TEST_F(NotificationServiceTest, AFailedCallIsLoggedWithItsCodeAndNeverTheNodeAgentsText)
{
    test::ProcessLogFile log;
    // The status text stands for personal data a server might put into its message. The log may
    // keep the code, INTERNAL, but not this text.
    fake.setListStatus(grpc::Status(grpc::StatusCode::INTERNAL, "lookup of ada@example.com failed"));
    EXPECT_THROW(testing::waitForTask(service->listNotifications(1, 20, npb::NOTIFICATION_TYPE_UNSPECIFIED, false)),
        GrpcPublicFailure);
    // Exactly one line, so a failure isn't logged a second time on its way up.
    EXPECT_EQ(log.linesWith(QStringLiteral("listNotifications 失败: code=INTERNAL")).size(), 1);
    EXPECT_TRUE(log.linesWith(QStringLiteral("ada@example.com")).isEmpty()) << log.lines().join('\n').toStdString();
}

} // namespace
} // namespace tolvane
