/*
 * Checks the providers above the service: the inbox list with its paging and filters, the unread
 * count and the approval events. Sign-in and active space come from two plain state sources that
 * the overridden providers watch, so a test changes a source, reads the dependent providers again
 * and waits until the fake server has seen the calls. List replies are set or queued before the
 * action that asks for them. Results are read both from the provider state and from the requests
 * the fake recorded.
 */
#include "features/notifications/state/notification_providers.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_clock/fake_clock.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_notifications/fake_notification_service.h"
#include "testing/fake_notifications/sample_approvals.h"

#include "core/grpc/tls_channel.h"
#include "core/router/route_sources.h"
#include "core/services/channel_provider.h"
#include "core/state/provider_container.h"
#include "core/workspace/active_space_providers.h"

#include "fixed_channel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tolvane {
namespace {

using test::pumpUntil;

// Starts signed out, and the space below starts empty, so a test begins with no calls made and
// turns each one on by itself.
const NotifierProvider<StateHolder<bool>> signedInSource{
    "signedInSource", [](Ref&) { return std::make_unique<StateHolder<bool>>(false); }};
const NotifierProvider<StateHolder<QString>> spaceSource{
    "spaceSource", [](Ref&) { return std::make_unique<StateHolder<QString>>(QString()); }};

using test::FixedChannel;

// Builds a list reply with just ids and paging fields. The total is the number of ids on this
// page, not a sum over pages.
npb::ListNotificationsResponse pageOf(std::vector<std::string> ids, int page, int pageSize, bool hasMore)
{
    npb::ListNotificationsResponse reply;
    for (const std::string& id : ids) reply.add_notifications()->set_notification_id(id);
    reply.set_page(page);
    reply.set_page_size(pageSize);
    reply.set_has_more(hasMore);
    reply.set_total_count(int(ids.size()));
    return reply;
}

// Keeps order and repeats, so a test can see exactly how pages were joined.
std::vector<std::string> idsOf(const NotificationListState& state)
{
    std::vector<std::string> ids;
    for (const auto& n : state.notifications) ids.push_back(n.notification_id());
    return ids;
}

class NotificationStateTest : public ::testing::Test {
protected:
    NotificationStateTest()
    {
        server.addService(&fake);
        server.start();
        const test::TestPki& pki = server.pki();
        channels.channel = std::make_shared<GrpcChannel>(createTlsChannel(TlsChannelConfig{server.address(),
            pki.ca.certificatePem(), pki.client.certificate, pki.client.privateKey, server.authority()}));
    }
    ~NotificationStateTest() override
    {
        // The providers' listeners end with the container, while the service they use is still
        // alive; only then are the fake's streams released and waited for.
        container.reset();
        fake.closeStreams();
        pumpUntil([&] { return fake.openApprovalCalls() == 0 && fake.openUnreadCalls() == 0; });
    }

    // Changes the source alone. The tests then read the providers that depend on it, so that these
    // are brought up to date.
    void signIn(bool signedIn) { container->read(signedInSource).setState(signedIn); }
    NotificationListNotifier& inbox() { return container->read(notificationListProvider); }
    const AsyncValue<NotificationListState>& inboxState() { return inbox().state(); }
    // Loading shows in two ways: the whole state loads, or a held value has isLoadingMore set. The
    // value is looked at only when there is one, and an error counts as settled.
    bool inboxSettled() { return !inboxState().isLoading() && !(inboxState().hasValue() && inboxState().value().isLoadingMore); }

    ScopedFakeClock clock;
    test::FakeNotificationService fake;
    test::FakeNodeAgentServer server;
    FixedChannel channels;
    NotificationGrpcService service{channels};
    std::unique_ptr<ProviderContainer> container = std::make_unique<ProviderContainer>(std::vector<Override>{
        notificationGrpcServiceProvider.overrideWithValue(&service),
        isLoggedInProvider.overrideWith([](Ref& ref) { return ref.watch(signedInSource); }),
        activeSpaceIdProvider.overrideWith([](Ref& ref) { return ref.watch(spaceSource); }),
    });
};

TEST_F(NotificationStateTest, SignedOutNothingIsCalledAndSigningInLoadsAndWatchesUntilSignOut)
{
    // Signed out, the list equals a default state, the count is 0 and the approvals stay loading,
    // all without a single server call.
    EXPECT_EQ(inboxState().value(), NotificationListState{});
    EXPECT_EQ(container->read(unreadCountProvider).state(), 0);
    EXPECT_TRUE(container->read(approvalEventProvider).state().isLoading());
    EXPECT_TRUE(server.calls().empty());

    fake.setListReply(pageOf({"n1"}, 1, 20, false));
    signIn(true);
    // These reads are made for their effect: they bring up the providers, which start the list
    // request and both streams.
    inbox();
    container->read(unreadCountProvider);
    container->read(approvalEventProvider);
    ASSERT_TRUE(pumpUntil([&] { return inboxState().hasValue() && !inboxState().isLoading()
                                    && fake.openUnreadCalls() == 1 && fake.openApprovalCalls() == 1; }));
    EXPECT_EQ(idsOf(inboxState().value()), std::vector<std::string>{"n1"});
    const auto request = fake.listRequests().at(0);
    EXPECT_EQ(request.page(), 1);
    EXPECT_EQ(request.page_size(), 20);
    EXPECT_FALSE(request.unread_only());
    // The space source is still empty, which the service watches as "public".
    EXPECT_EQ(fake.approvalSpaces(), std::vector<std::string>{"public"});

    fake.pushUnreadCount(7);
    ASSERT_TRUE(pumpUntil([&] { return container->read(unreadCountProvider).state() == 7; }));
    fake.pushApproval(test::sampleTerminalApproval());
    ASSERT_TRUE(pumpUntil([&] { return container->read(approvalEventProvider).state().hasValue(); }));
    EXPECT_EQ(container->read(approvalEventProvider).state().value().event.approval_id(), "approval-terminal");

    signIn(false);
    // Count and list are back at their defaults at once, without waiting for the server.
    EXPECT_EQ(container->read(unreadCountProvider).state(), 0);
    EXPECT_EQ(inboxState().value(), NotificationListState{});
    // Read once more so that the provider takes in the sign-out; after that its call is expected
    // to close.
    container->read(approvalEventProvider);
    ASSERT_TRUE(pumpUntil([&] { return fake.openUnreadCalls() == 0 && fake.openApprovalCalls() == 0; }));
    EXPECT_EQ(clock.pendingTimerCount(), 0);
}

TEST_F(NotificationStateTest, PagingKeepsRequestedSizesForZeroRepliesAppendsAndRecoversFromAFailedLoadMore)
{
    // The first reply reports page 0 and size 0, so the state keeps what was requested, 1 and 20.
    // The second reports size 50, and that value is taken over.
    fake.queueListReply(pageOf({"a", "b"}, 0, 0, true));
    fake.queueListReply(pageOf({"b", "c"}, 2, 50, true));
    signIn(true);
    ASSERT_TRUE(pumpUntil([&] { return inboxState().hasValue() && inboxSettled(); }));
    EXPECT_EQ(inboxState().value().page, 1);
    EXPECT_EQ(inboxState().value().pageSize, 20);

    testing::waitForTask(inbox().loadMore());
    // The second page is appended as it came: "b" is on both pages and stays twice.
    EXPECT_EQ(idsOf(inboxState().value()), (std::vector<std::string>{"a", "b", "b", "c"}));
    EXPECT_EQ(inboxState().value().pageSize, 50);
    EXPECT_EQ(fake.listRequests().at(1).page(), 2);

    fake.setListStatus(grpc::Status(grpc::StatusCode::UNAVAILABLE, "down"));
    // A failed loadMore doesn't throw; the failure shows in the state. The request had asked for
    // page 3 with the size of 50 taken from the last reply.
    testing::waitForTask(inbox().loadMore());
    EXPECT_TRUE(inboxState().hasError());
    EXPECT_EQ(fake.listRequests().at(2).page(), 3);
    EXPECT_EQ(fake.listRequests().at(2).page_size(), 50);

    // The failing status stays set until it is replaced, so it must be cleared before the refresh,
    // which replaces the joined list and keeps the size of 50.
    fake.setListStatus(grpc::Status::OK);
    fake.setListReply(pageOf({"a"}, 1, 50, false));
    testing::waitForTask(inbox().refresh());
    EXPECT_FALSE(inboxState().hasError());
    EXPECT_EQ(idsOf(inboxState().value()), std::vector<std::string>{"a"});
    EXPECT_EQ(fake.listRequests().back().page_size(), 50);

    // Neither call below has anything to fetch, so the number of requests must not move.
    const auto before = fake.listRequests().size();
    testing::waitForTask(inbox().loadMore());   // hasMore is false
    testing::waitForTask(inbox().setTypeFilter(npb::NOTIFICATION_TYPE_UNSPECIFIED));   // already set
    EXPECT_EQ(fake.listRequests().size(), before);
}

TEST_F(NotificationStateTest, ARefusedListShowsTheErrorStateNotAnEmptyInbox)
{
    npb::ListNotificationsResponse refused;
    // The call itself succeeds and only the error record tells of the refusal; it must not pass
    // for a list without entries.
    refused.mutable_error()->set_code(brivanta::client::common::ERROR_CODE_INTERNAL_ERROR);
    fake.setListReply(refused);
    signIn(true);
    ASSERT_TRUE(pumpUntil([&] { return inboxState().hasError(); }));

    fake.setListReply(pageOf({"r1"}, 1, 20, false));
    // Changing a filter loads again and so leads out of the error state, with the filter present
    // in the state and in the request.
    testing::waitForTask(inbox().setUnreadOnly(true));
    ASSERT_TRUE(inboxState().hasValue());
    EXPECT_TRUE(inboxState().value().unreadOnly);
    EXPECT_TRUE(fake.listRequests().back().unread_only());

    fake.setListReply(refused);
    // Here the failure reaches the caller as well as the state, unlike loadMore, which only sets
    // the state.
    EXPECT_ANY_THROW(testing::waitForTask(inbox().setTypeFilter(npb::NOTIFICATION_TYPE_REVIEW)));
    EXPECT_TRUE(inboxState().hasError());
}

TEST_F(NotificationStateTest, ARefusedAnswerLeavesTheListAndASpaceChangeReopensTheApprovalStream)
{
    fake.setListReply(pageOf({"n1"}, 1, 20, false));
    signIn(true);
    container->read(approvalEventProvider);
    ASSERT_TRUE(pumpUntil([&] { return inboxState().hasValue() && inboxSettled() && fake.openApprovalCalls() == 1; }));

    const auto before = fake.listRequests().size();
    // No accepting reply was set on the fake, so the answer comes back as false, and a refused
    // answer must not reload the list.
    EXPECT_FALSE(testing::waitForTask(inbox().respondToApproval("a1", false, false, "public")));
    EXPECT_EQ(fake.listRequests().size(), before);

    container->read(spaceSource).setState(QStringLiteral("space-team"));
    container->read(approvalEventProvider);
    // The second call replaces the first, so two were opened and one stays open.
    ASSERT_TRUE(pumpUntil([&] { return fake.approvalCallsOpened() == 2 && fake.openApprovalCalls() == 1; }));
    EXPECT_EQ(fake.approvalSpaces(), (std::vector<std::string>{"public", "space-team"}));
}

} // namespace
} // namespace tolvane
