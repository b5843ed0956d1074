// The meeting list over the fake node agent: pages of 30 until the token runs out, one request
// per page even when a scroll asks twice, failures as feedback, create first, delete by id.

#include "tests/features/meeting/meeting_agent.h"

#include "features/meeting/state/meeting_list_notifier.h"

#include "core/feedback/app_feedback_notifier.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using testing::waitForTask;

// Runs a MeetingListNotifier against scripted agent replies and compares the ids it holds, the
// requests it sent and the feedback it raised. Replies are queued before the call that consumes
// them, with page() building one list reply from ids and a next-page token. The fixture's build()
// returns once the first page has loaded or failed, so the tests go on from a settled list.
mt::ListMeetingsResponse page(std::vector<std::string> ids, std::string next)
{
    mt::ListMeetingsResponse response;
    for (const auto& id : ids) {
        auto* meeting = response.add_meetings();
        meeting->set_meeting_id(id);
        meeting->set_title("会议 " + id);
    }
    response.set_next_page_token(std::move(next));
    return response;
}

// Gives an empty list both for a state that holds no meetings and for one without a value, so an
// error has to be checked on the state itself.
QStringList idsOf(const MeetingListNotifier& list)
{
    QStringList ids;
    if (const auto* held = list.state().valueOrNull()) {
        for (const auto& info : *held)
            ids << info.id;
    }
    return ids;
}

class MeetingListTest : public ::testing::Test {
protected:
    // The first page's reply must be queued before this call. Waiting for the end of loading, not
    // for a value, lets a failed first page through as well.
    void build()
    {
        list.build();
        ASSERT_TRUE(test::pumpUntil([&] { return !list.state().isLoading(); }));
    }

    // The list refers to gateway and feedback, and gateway to the agent's channels, so this order
    // builds each before its user and destroys it after.
    test::MeetingAgent agent;
    MeetingGrpcService gateway{agent.channels};
    AppFeedbackNotifier feedback;
    MeetingListNotifier list{gateway, &feedback};
};

TEST_F(MeetingListTest, PagesFollowTheTokenAndASecondScrollWhileLoadingAsksNothing)
{
    agent.records.listMeetings.pushSuccess(page({"a", "b"}, "t2"));
    build();
    EXPECT_TRUE(list.hasMore());

    // The gate holds back the second page's reply, so the first loadMore is certain to be in
    // flight when the second one is called.
    auto gate = std::make_shared<test::ReplyGate>();
    agent.records.listMeetings.push(test::UnaryReply<mt::ListMeetingsResponse>::success(page({"c"}, ""), gate));
    auto first = list.loadMore();
    auto second = list.loadMore();   // the same page is already on its way
    // Awaited before the gate opens: it can finish because it does not wait for the held page.
    // Awaiting the first call here would never end.
    waitForTask(std::move(second));
    gate->open();
    waitForTask(std::move(first));

    EXPECT_EQ(idsOf(list), (QStringList{"a", "b", "c"}));
    EXPECT_FALSE(list.hasMore());
    waitForTask(list.loadMore());
    const auto requests = agent.records.listMeetings.requests();
    // One request for the first page and one for "t2". Neither the doubled scroll nor the loadMore
    // after the empty token added a third.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].page_token(), "t2");
    EXPECT_EQ(requests[1].page_size(), 30);
}

TEST_F(MeetingListTest, AFailedFirstPageIsFeedbackAndTheErrorStateWithTheAppsText)
{
    // The call itself succeeds and the error sits in the reply's body; it has to count as a
    // failure just as a failed gRPC status does.
    mt::ListMeetingsResponse refused;
    refused.mutable_error()->set_code(brivanta::client::common::ERROR_CODE_INTERNAL_ERROR);
    refused.mutable_error()->set_message("stack trace: secret path");
    agent.records.listMeetings.pushSuccess(refused);
    build();
    ASSERT_TRUE(list.state().hasError());
    ASSERT_TRUE(feedback.state().has_value());
    EXPECT_FALSE(feedback.state()->message.contains(QStringLiteral("secret")));

    agent.records.listMeetings.pushSuccess(page({"a"}, "t2"));
    // Refresh replaces the error state with a page and the token "t2", which the failing loadMore
    // below needs.
    waitForTask(list.refresh());
    agent.records.listMeetings.pushFailure(grpc::Status(grpc::StatusCode::INTERNAL, "boom"));
    waitForTask(list.loadMore());
    EXPECT_EQ(idsOf(list), (QStringList{"a"}));
    EXPECT_TRUE(list.hasMore());   // the next scroll asks for the same page again
    EXPECT_TRUE(feedback.state()->message.startsWith(QStringLiteral("加载更多会议失败：")));
}

TEST_F(MeetingListTest, CreatePutsTheMeetingFirstAndDeleteRemovesOnlyOnSuccess)
{
    agent.records.listMeetings.pushSuccess(page({"a", "b"}, ""));
    build();
    mt::CreateMeetingResponse made;
    made.mutable_meeting()->set_meeting_id("n");
    agent.records.createMeeting.pushSuccess(made);
    const auto created = waitForTask(list.createMeeting(QStringLiteral("新会议"), {}));
    ASSERT_TRUE(created);
    EXPECT_EQ(idsOf(list), (QStringList{"n", "a", "b"}));

    mt::DeleteMeetingResponse refused;
    refused.mutable_error()->set_code(brivanta::client::common::ERROR_CODE_NOT_FOUND);
    agent.records.deleteMeeting.pushSuccess(refused);
    EXPECT_FALSE(waitForTask(list.deleteMeeting(QStringLiteral("a"))));
    agent.records.deleteMeeting.pushSuccess({});
    EXPECT_TRUE(waitForTask(list.deleteMeeting(QStringLiteral("a"))));
    // The agent accepts this delete although the list holds no such id: the result is true and the
    // remaining rows stay as they are.
    agent.records.deleteMeeting.pushSuccess({});
    EXPECT_TRUE(waitForTask(list.deleteMeeting(QStringLiteral("missing"))));
    EXPECT_EQ(idsOf(list), (QStringList{"n", "b"}));

    agent.records.createMeeting.pushFailure(grpc::Status(grpc::StatusCode::UNAVAILABLE, ""));
    EXPECT_FALSE(waitForTask(list.createMeeting(QStringLiteral("x"), {})));
}

} // namespace
} // namespace tolvane
