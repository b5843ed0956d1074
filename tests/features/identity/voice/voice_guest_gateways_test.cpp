// The guest and voice identity gateways against the fake node agent: what each call sends, and
// that refusals inside replies come back as replies.

#include "features/identity/voice/data/profile_guest_grpc_gateway.h"
#include "features/identity/voice/data/voice_identity_grpc_gateway.h"

#include "core/services/channel_provider.h"
#include "core/services/grpc_public_failure.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_identity/fake_voice_guest_agent.h"
#include "voice_guest_replies.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace gs = brivanta::facade::identity::guest;
namespace llm = brivanta::facade::llm;
namespace sp = brivanta::facade::speech;
using test::kVoiceScope;

// Members are built in the order they are declared, so the agent exists before the two gateways
// that take its channels, and it is destroyed after them. GoogleTest builds a new fixture for each
// test, so replies set up and requests recorded in one test do not reach the next.
class VoiceGuestGateways : public ::testing::Test {
protected:
    test::FakeVoiceGuestAgent agent;
    ProfileGuestGrpcGateway guests{agent.channels};
    VoiceIdentityGrpcGateway identity{agent.channels};
};

TEST_F(VoiceGuestGateways, MutationsSendTheirFieldsAndFixedValues)
{
    // These replies are empty, with success false, and the calls are still expected to finish:
    // this test looks only at the recorded requests. A fallback has to be in place before the call
    // that needs it.
    agent.guests.CreateGuestReplies.setFallback(test::UnaryReply<gs::GuestMutationResponse>::success({}));
    agent.guests.PutGuestGrantReplies.setFallback(test::UnaryReply<gs::GuestMutationResponse>::success({}));
    agent.guests.RevokeGuestGrantReplies.setFallback(test::UnaryReply<gs::GuestMutationResponse>::success({}));
    agent.voiceIdentity.BeginVoiceIdentityEnrollmentReplies.setFallback(
        test::UnaryReply<sp::VoiceIdentityEnrollmentOperation>::success({}));

    testing::waitForTask(guests.create(QStringLiteral(" Mina "), QStringLiteral("n"), QStringLiteral("r-1"), kVoiceScope));
    const auto created = *agent.guests.CreateGuestRequests.last();
    EXPECT_EQ(created.display_name(), " Mina ");  // sent untrimmed
    // The revision is not an argument of create(); the gateway fills it in by itself. The
    // generation below comes from kVoiceScope, which holds 7.
    EXPECT_EQ(created.consent_revision(), 1u);
    EXPECT_EQ(created.expected_profile_generation(), 7u);
    EXPECT_EQ(created.request_id(), "r-1");

    llm::AgentResourceAccess access;
    access.mutable_knowledge()->set_knowledge_base_id("kb-1");
    // The call is started here and awaited only after the access has been changed to "kb-2".
    // Finding "kb-1" in the request shows that the gateway took its value at the call, so a caller
    // may reuse or change its message while the task is pending.
    auto putting = guests.putGrant(access, llm::AGENT_PERMISSION_DECISION_ASK, QStringLiteral("g-1"), 6,
        QStringLiteral("gr-9"), QStringLiteral("r-2"), kVoiceScope);
    access.mutable_knowledge()->set_knowledge_base_id("kb-2");  // after the call was made
    testing::waitForTask(std::move(putting));
    const auto put = *agent.guests.PutGuestGrantRequests.last();
    EXPECT_EQ(put.rule().access().knowledge().knowledge_base_id(), "kb-1");
    EXPECT_EQ(put.rule().decision(), llm::AGENT_PERMISSION_DECISION_ASK);
    // The route ceiling is not an argument either. The gateway adds it to the grant it sends.
    EXPECT_EQ(put.route_ceiling(), gs::GUEST_EXECUTION_ROUTE_CEILING_LOCAL_NODE);
    EXPECT_EQ(put.expected_guest_revision(), 6u);
    EXPECT_EQ(put.grant_id(), "gr-9");

    testing::waitForTask(guests.revokeGrant(QStringLiteral("g-1"), 6, QStringLiteral("gr-1"), 2, QStringLiteral("r-3"),
        kVoiceScope));
    // The guest revision (6) and the grant revision (2) differ on purpose of the check: swapped
    // arguments would put 6 here.
    EXPECT_EQ(agent.guests.RevokeGuestGrantRequests.last()->expected_grant_revision(), 2u);

    testing::waitForTask(identity.beginEnrollment(sp::VOICE_IDENTITY_SUBJECT_KIND_GUEST, QStringLiteral("g-1"),
        QStringLiteral("ms-1"), QStringLiteral("5"), QStringLiteral("r-4"), kVoiceScope));
    const auto begun = *agent.voiceIdentity.BeginVoiceIdentityEnrollmentRequests.last();
    // Revision and acceptance are both added by the gateway; the caller passes no consent.
    EXPECT_EQ(begun.consent().revision(), 1u);
    EXPECT_TRUE(begun.consent().biometric_capture_accepted());
    EXPECT_EQ(begun.guest_id(), "g-1");
    // The session generation is text from end to end, so "5" is compared as a string and not as a
    // number.
    EXPECT_EQ(begun.media_session_generation(), "5");
}

TEST_F(VoiceGuestGateways, RefusalsComeBackAsRepliesAndTransportFailuresThrow)
{
    // Here the call itself succeeds and the refusal sits inside the message. Success is left at
    // its default, false.
    gs::GuestMutationResponse refused;
    refused.set_failure_code(gs::GUEST_FAILURE_CODE_REVISION_CONFLICT);
    refused.mutable_error()->set_message("stale");
    // Pushed replies are used up in order: the first revoke gets the refusal, the second gets the
    // UNAVAILABLE status.
    agent.guests.RevokeGuestReplies.push(test::UnaryReply<gs::GuestMutationResponse>::success(refused));
    agent.guests.RevokeGuestReplies.push(test::UnaryReply<gs::GuestMutationResponse>::failure(
        grpc::Status(grpc::StatusCode::UNAVAILABLE, "down")));

    const auto reply = testing::waitForTask(guests.revoke(QStringLiteral("g-1"), 6, QStringLiteral("r"), kVoiceScope));
    EXPECT_FALSE(reply.success());
    EXPECT_TRUE(reply.has_error());
    // The arguments are the same as before; only the transport status differs, and that alone
    // turns a returned reply into an exception.
    EXPECT_THROW(testing::waitForTask(guests.revoke(QStringLiteral("g-1"), 6, QStringLiteral("r"), kVoiceScope)),
        GrpcPublicFailure);
}

TEST_F(VoiceGuestGateways, WithoutAConnectionNothingIsSent)
{
    // The gateways were built while the channel was still there, so the errors below show that
    // they look for it when a call is made and not only at construction.
    agent.channels.channel.reset();
    EXPECT_THROW(testing::waitForTask(guests.list(kVoiceScope)), ChannelNotInitializedError);
    EXPECT_THROW(testing::waitForTask(identity.inspect(kVoiceScope)), ChannelNotInitializedError);
    // Unlike the two lines above, nothing waits for a task here: download() has to throw from the
    // call itself.
    EXPECT_THROW(identity.download(QStringLiteral("m"), QStringLiteral("r"), kVoiceScope, {}),
        ChannelNotInitializedError);
    EXPECT_EQ(agent.guests.ListGuestsRequests.size(), 0u);
}

} // namespace
} // namespace tolvane
