/*
 * Runs the gRPC-backed space service, and the notifier built on it, against a fake agent, checking
 * how replies become values or public failures, what the requests carry and when the overview is
 * loaded again. A case first queues the replies it expects to use, then calls the service and
 * waits for the task, and last reads the requests the agent recorded. The notifier loads by itself
 * when built with a known sign-in, so the reply for that first load has to be queued before
 * construction. The fixture is made anew for each test, so queued replies and recorded requests do
 * not carry over.
 */
#include "features/space_management/data/space_management_grpc_service.h"
#include "features/space_management/data/space_overview_notifier.h"

#include "core/services/common_public_failure.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_spaces/fake_spaces_agent.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::UnaryReply;

spaces_pb::OperationResponse operation(bool success, std::optional<brivanta::client::common::ErrorCode> error)
{
    // The success flag and the error record are set independently, so a reply can hold a
    // contradictory pair such as true beside NOT_FOUND.
    spaces_pb::OperationResponse response;
    response.set_success(success);
    if (error) {
        // Touching mutable_error() makes the record present even with a default code, so it must
        // not run when there is no error.
        response.mutable_error()->set_code(*error);
    }
    return response;
}

spaces_pb::GetOverviewResponse overviewWith(const char* spaceName)
{
    spaces_pb::GetOverviewResponse response;
    response.set_success(true);
    response.mutable_quota()->set_private_space_limit(3);
    // The id is fixed and the name varies, so a later check on the name tells which queued reply
    // the state came from.
    auto* space = response.add_spaces();
    space->set_space_id("s-1");
    space->set_name(spaceName);
    return response;
}

class SpaceManagement : public ::testing::Test {
protected:
    // Declared before the service, which is built from its channels and is destroyed first.
    test::FakeSpacesAgent agent;
    SpaceManagementGrpcService service{agent.channels};
};

TEST_F(SpaceManagement, AnErrorRecordFailsEvenBesideSuccessAndNoErrorNeedsSuccess)
{
    using brivanta::client::common::ERROR_CODE_NOT_FOUND;
    const struct {
        bool success;
        std::optional<brivanta::client::common::ErrorCode> error;
        std::optional<CommonPublicFailureKind> failure;  // none: the call succeeds
    } cases[] = {
        {true, std::nullopt, std::nullopt},
        {true, ERROR_CODE_NOT_FOUND, CommonPublicFailureKind::notFound},
        {false, ERROR_CODE_NOT_FOUND, CommonPublicFailureKind::notFound},
        {false, std::nullopt, CommonPublicFailureKind::internal},
    };
    for (const auto& c : cases) {
        agent.spaces.DeleteSpaceReplies.push(UnaryReply<spaces_pb::OperationResponse>::success(operation(c.success, c.error)));
        // Made anew for each case, so a failure from the previous row cannot stand in for one that
        // was not thrown.
        std::optional<CommonPublicFailureKind> failed;
        try {
            testing::waitForTask(service.deleteSpace(QStringLiteral("s-1")));
        } catch (const CommonPublicFailure& failure) {
            failed = failure.kind;
        }
        // The third row shows the error code deciding the kind; the fourth, false with no record,
        // has no code to map and becomes internal.
        EXPECT_EQ(failed, c.failure) << "success=" << c.success << " error=" << c.error.has_value();
    }
    EXPECT_EQ(agent.spaces.DeleteSpaceRequests.all().front().space_id(), "s-1");
}

TEST_F(SpaceManagement, ATransportFailureBecomesThePublicFailure)
{
    agent.spaces.ListMembersReplies.push(UnaryReply<spaces_pb::ListMembersResponse>::failure(
        grpc::Status(grpc::StatusCode::UNAVAILABLE, "down")));
    EXPECT_THROW(testing::waitForTask(service.listMembers(QStringLiteral("s-1"))), GrpcPublicFailure);
}

TEST_F(SpaceManagement, RequestsCarryTheirArgumentsAndInvitationsAreSingleUseForAWeek)
{
    spaces_pb::ListMembersResponse noMembers;
    noMembers.set_success(true);
    agent.spaces.ListMembersReplies.push(UnaryReply<spaces_pb::ListMembersResponse>::success(noMembers));
    EXPECT_TRUE(testing::waitForTask(service.listMembers(QStringLiteral("s-2"))).isEmpty());

    spaces_pb::CreateInviteResponse invite;
    invite.set_success(true);
    invite.set_token("t");
    // A fallback rather than a push, as two invitations are requested below and both take this
    // answer.
    agent.spaces.CreateInviteReplies.setFallback(UnaryReply<spaces_pb::CreateInviteResponse>::success(invite));
    testing::waitForTask(service.createInvite(QStringLiteral("s-1")));
    testing::waitForTask(service.createInvite(QStringLiteral("s-9")));
    for (const auto& request : agent.spaces.CreateInviteRequests.all()) {
        EXPECT_EQ(request.max_uses(), 1);
        // Seven days: 7 * 24 * 3600 = 604800 seconds.
        EXPECT_EQ(request.expires_in_seconds(), 604800);
    }

    agent.spaces.GetOverviewReplies.push(UnaryReply<spaces_pb::GetOverviewResponse>::success(overviewWith("a")));
    testing::waitForTask(service.getOverview());
    EXPECT_EQ(agent.spaces.GetOverviewRequests.all().back().current_node_id(), "");

    // The deadline is call metadata and not part of the request message, so it is read from the
    // server's own record of the call.
    const auto calls = agent.server.callsTo(
        "/brivanta.facade.space_management.SpaceManagementFacadeService/GetOverview");
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_TRUE(calls[0].deadline.has_value());
    // The time left shrinks while the test runs, hence a window: at most 31 seconds and more than
    // 20.
    EXPECT_LE(*calls[0].deadline - std::chrono::system_clock::now(), std::chrono::seconds(31));
    EXPECT_GT(*calls[0].deadline - std::chrono::system_clock::now(), std::chrono::seconds(20));
}

TEST_F(SpaceManagement, AFailedChangeLeavesTheOverviewAndASuccessfulOneRefreshesItOnce)
{
    agent.spaces.GetOverviewReplies.push(UnaryReply<spaces_pb::GetOverviewResponse>::success(overviewWith("first")));
    SpaceOverviewNotifier overview(service, {SpaceOverviewSignIn::Kind::known, nullptr, QStringLiteral("node-7"), true});
    ASSERT_TRUE(test::pumpUntil([&] { return overview.state().hasValue(); }));
    EXPECT_EQ(agent.spaces.GetOverviewRequests.all().front().current_node_id(), "node-7");

    // Success false without an error record is enough to make the change fail.
    agent.spaces.DeleteSpaceReplies.push(UnaryReply<spaces_pb::OperationResponse>::success(operation(false, std::nullopt)));
    EXPECT_THROW(testing::waitForTask(overview.deleteSpace(QStringLiteral("s-1"))), CommonPublicFailure);
    EXPECT_EQ(overview.state().value().spaces(0).name(), "first");
    EXPECT_EQ(agent.spaces.GetOverviewRequests.all().size(), 1u);

    agent.spaces.DeleteSpaceReplies.push(UnaryReply<spaces_pb::OperationResponse>::success(operation(true, std::nullopt)));
    // Both replies are queued before the call because the refresh belongs to the awaited task:
    // once it returns, the state already reads "second" without pumping.
    agent.spaces.GetOverviewReplies.push(UnaryReply<spaces_pb::GetOverviewResponse>::success(overviewWith("second")));
    testing::waitForTask(overview.deleteSpace(QStringLiteral("s-1")));
    EXPECT_EQ(overview.state().value().spaces(0).name(), "second");
    // One load from construction and one from the successful deletion; the failed one added none.
    EXPECT_EQ(agent.spaces.GetOverviewRequests.all().size(), 2u);
}

TEST_F(SpaceManagement, TheOverviewIsTheSignInFailureOrTheLoadFailure)
{
    const auto signInFailure = std::make_exception_ptr(std::runtime_error("status"));
    SpaceOverviewNotifier failedSignIn(service, {SpaceOverviewSignIn::Kind::failed, signInFailure, {}, false});
    EXPECT_TRUE(failedSignIn.state().hasError());
    // Two exception pointers compare equal when they refer to the same exception object, so this
    // shows the sign-in failure is passed on and not wrapped.
    EXPECT_EQ(failedSignIn.state().error(), signInFailure);

    agent.spaces.GetOverviewReplies.push(UnaryReply<spaces_pb::GetOverviewResponse>::failure(
        grpc::Status(grpc::StatusCode::UNAVAILABLE, "down")));
    SpaceOverviewNotifier failedLoad(service, {SpaceOverviewSignIn::Kind::known, nullptr, {}, true});
    // Unlike the sign-in failure, which is there at construction, this one arrives with the reply
    // and needs the event loop.
    ASSERT_TRUE(test::pumpUntil([&] { return failedLoad.state().hasError(); }));
    EXPECT_FALSE(failedLoad.state().hasValue());
}

}  // namespace
}  // namespace tolvane
