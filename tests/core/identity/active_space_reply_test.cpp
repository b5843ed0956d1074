/*
 * Checks how a node agent's active-space reply becomes an ActiveSpaceSnapshot or an
 * IdentityFailure, first on the conversion function alone and then through the gateway. The
 * conversion tests start from one well-formed reply, change a single aspect of it and compare the
 * resulting failure reason. The gateway tests push a reply into a fake agent, run the call to
 * completion and then inspect the request that was recorded. Failures split by origin: a bad or
 * refused reply gives an IdentityFailure, a failed RPC a GrpcPublicFailure and an absent channel a
 * ChannelNotInitializedError.
 */
#include "core/identity/active_space_reply.h"
#include "core/identity/profile_identity_grpc_gateway.h"

#include "core/services/channel_provider.h"
#include "core/services/grpc_public_failure.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_identity/fake_identity_agent.h"
#include "tests/core/identity/identity_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace tolvane {
namespace {

namespace id = brivanta::facade::identity;
using Reason = IdentityFailureReason;

using test::kScope;

// Matches kScope, profile p-1 at generation 7, so any test that alters one field knows that field
// caused the refusal. The failure code stays at its unspecified default.
id::ActiveSpaceResponse goodReply()
{
    id::ActiveSpaceResponse reply;
    reply.set_success(true);
    auto* payload = reply.mutable_snapshot();
    payload->mutable_authority()->set_profile_id("p-1");
    payload->mutable_authority()->set_generation(7);
    payload->set_space_id("team");
    payload->set_revision(3);
    payload->mutable_updated_at()->set_seconds(1'800'000'000);
    return reply;
}

// Turns the outcome into a value: nullopt means the reply was accepted. Only IdentityFailure is
// caught, so any other exception escapes and fails the calling test.
std::optional<Reason> failureOf(const id::ActiveSpaceResponse& reply)
{
    try {
        activeSpaceFromReply(reply, kScope);
    } catch (const IdentityFailure& failure) {
        // Non-fatal, so an unexpected message is reported while the reason still reaches the
        // caller's comparison.
        EXPECT_TRUE(failure.message().isEmpty());
        return failure.reason();
    }
    return std::nullopt;
}

TEST(ActiveSpaceReply, AWellFormedPayloadOfTheCallerBecomesTheSnapshot)
{
    EXPECT_EQ(activeSpaceFromReply(goodReply(), kScope), (ActiveSpaceSnapshot{kScope, QStringLiteral("team"), 3}));
    EXPECT_EQ(IdentityFailure(Reason::spaceUnavailable).toString(), QStringLiteral("IdentityFailure(spaceUnavailable)"));
}

TEST(ActiveSpaceReply, RefusedRepliesCarryTheNodeAgentsReason)
{
    // The code is a plain int so that the table can also hold 99, which maps to protocolViolation
    // just as the unspecified code does.
    const struct {
        int code;
        Reason reason;
    } cases[] = {
        {id::IDENTITY_FAILURE_CODE_INVALID_ARGUMENT, Reason::invalidArgument},
        {id::IDENTITY_FAILURE_CODE_PROFILE_GENERATION_MISMATCH, Reason::profileGenerationMismatch},
        {id::IDENTITY_FAILURE_CODE_REVISION_CONFLICT, Reason::revisionConflict},
        {id::IDENTITY_FAILURE_CODE_REQUEST_CONFLICT, Reason::requestConflict},
        {id::IDENTITY_FAILURE_CODE_PROFILE_UNAVAILABLE, Reason::profileUnavailable},
        {id::IDENTITY_FAILURE_CODE_SPACE_UNAVAILABLE, Reason::spaceUnavailable},
        {id::IDENTITY_FAILURE_CODE_INTERNAL, Reason::internal},
        {id::IDENTITY_FAILURE_CODE_UNSPECIFIED, Reason::protocolViolation},
        {99, Reason::protocolViolation},
    };
    for (const auto& c : cases) {
        // The valid snapshot stays in place, which proves that success=false wins over a usable
        // payload.
        id::ActiveSpaceResponse refused = goodReply();
        refused.set_success(false);
        refused.set_failure_code(static_cast<id::IdentityFailureCode>(c.code));
        EXPECT_EQ(failureOf(refused), c.reason) << c.code;
    }
    // Success without a payload is no success.
    id::ActiveSpaceResponse empty;
    // With no snapshot the failure code still decides the reason, even though success is true;
    // only an unspecified code falls back to protocolViolation.
    empty.set_success(true);
    empty.set_failure_code(id::IDENTITY_FAILURE_CODE_SPACE_UNAVAILABLE);
    EXPECT_EQ(failureOf(empty), Reason::spaceUnavailable);
    empty.set_failure_code(id::IDENTITY_FAILURE_CODE_UNSPECIFIED);
    EXPECT_EQ(failureOf(empty), Reason::protocolViolation);
}

TEST(ActiveSpaceReply, ForeignOrMalformedPayloadsAreProtocolViolations)
{
    // Each entry breaks one rule. For example, ~0ULL is 2^64-1, above the signed 64-bit maximum of
    // 2^63-1, and nanos of -1 lies below the 0 to 999,999,999 that a protobuf Timestamp allows.
    const struct {
        const char* name;
        std::function<void(id::ActiveSpaceAuthority&)> spoil;
    } cases[] = {
        {"another profile", [](auto& p) { p.mutable_authority()->set_profile_id("p-2"); }},
        {"another generation", [](auto& p) { p.mutable_authority()->set_generation(6); }},
        {"no authority", [](auto& p) { p.clear_authority(); }},
        {"blank around the profile id", [](auto& p) { p.mutable_authority()->set_profile_id(" p-1"); }},
        {"generation beyond the signed range", [](auto& p) { p.mutable_authority()->set_generation(~0ULL); }},
        {"empty space id", [](auto& p) { p.set_space_id(""); }},
        {"blank around the space id", [](auto& p) { p.set_space_id("team "); }},
        {"space id of 129 bytes", [](auto& p) { p.set_space_id(std::string(129, 's')); }},
        {"revision 0", [](auto& p) { p.set_revision(0); }},
        {"no update time", [](auto& p) { p.clear_updated_at(); }},
        {"update time out of range", [](auto& p) { p.mutable_updated_at()->set_nanos(-1); }},
    };
    for (const auto& c : cases) {
        // A fresh reply per case keeps one spoiled field from leaking into the next.
        id::ActiveSpaceResponse reply = goodReply();
        c.spoil(*reply.mutable_snapshot());
        EXPECT_EQ(failureOf(reply), Reason::protocolViolation) << c.name;
    }
    // The accepted side of the length limit: 128 bytes pass, while the 129 in the table are
    // refused.
    id::ActiveSpaceResponse longest = goodReply();
    longest.mutable_snapshot()->set_space_id(std::string(128, 's'));
    EXPECT_EQ(failureOf(longest), std::nullopt);
}

// The agent must be declared before the gateway, because members are initialised in declaration
// order and the gateway is built from agent.channels.
class IdentityGateway : public ::testing::Test {
protected:
    test::FakeIdentityAgent agent;
    ProfileIdentityGrpcGateway gateway{agent.channels};
};

TEST_F(IdentityGateway, RequestsCarryTheScopeAndTheSwitchArguments)
{
    agent.identity.GetActiveSpaceReplies.push(test::UnaryReply<id::ActiveSpaceResponse>::success(goodReply()));
    EXPECT_EQ(testing::waitForTask(gateway.getActiveSpace(kScope)).spaceId, QStringLiteral("team"));
    EXPECT_EQ(agent.identity.GetActiveSpaceRequests.last()->expected_profile_generation(), 7u);

    agent.identity.SetActiveSpaceReplies.push(test::UnaryReply<id::ActiveSpaceResponse>::success(goodReply()));
    // The expected revision is 2, the one being replaced, while the pushed reply reports 3.
    testing::waitForTask(gateway.setActiveSpace(kScope, QStringLiteral("team"), 2, QStringLiteral("req-1")));
    const auto sent = *agent.identity.SetActiveSpaceRequests.last();
    EXPECT_EQ(sent.request_id(), "req-1");
    EXPECT_EQ(sent.expected_profile_generation(), 7u);
    EXPECT_EQ(sent.expected_space_revision(), 2u);
    EXPECT_EQ(sent.space_id(), "team");
    const auto calls = agent.server.callsTo("/brivanta.facade.identity.ProfileIdentityService/SetActiveSpace");
    // Fatal on purpose, since calls[0] below would be out of bounds on an empty list.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].deadline.has_value());
}

TEST_F(IdentityGateway, TransportFailuresArePublicAndAMissingChannelIsAStateError)
{
    agent.identity.GetActiveSpaceReplies.push(
        test::UnaryReply<id::ActiveSpaceResponse>::failure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "down")));
    EXPECT_THROW(testing::waitForTask(gateway.getActiveSpace(kScope)), GrpcPublicFailure);

    // Dropping the channel after a call has already run shows that the gateway notices its absence
    // at call time, not just at construction.
    agent.channels.channel.reset();
    try {
        testing::waitForTask(gateway.getActiveSpace(kScope));
        // Reached only when nothing was thrown; without it a silent success would pass.
        FAIL() << "no failure";
    } catch (const ChannelNotInitializedError& error) {
        EXPECT_STREQ(error.what(), "NodeAgentConnector 未初始化，请先调用 initialize()");
    }
}

} // namespace
} // namespace tolvane
