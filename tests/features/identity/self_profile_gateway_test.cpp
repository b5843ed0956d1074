// The self profile's client against the fake node agent: what it sends and how strictly it reads.

#include "features/identity/data/self/user_self_profile_grpc_gateway.h"

#include "core/identity/identity_failure.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_identity/fake_identity_agent.h"
#include "testing/fake_identity/signed_in_scope.h"

#include <gtest/gtest.h>

#include <functional>

namespace tolvane {
namespace {

namespace id = brivanta::facade::identity;
using Reason = IdentityFailureReason;

using test::kScope;

// A reply the gateway accepts in full. The failure cases each start from it and spoil one thing,
// so it has to stay valid or they would fail for the wrong reason.
id::UserSelfProfileResponse goodReply()
{
    id::UserSelfProfileResponse reply;
    reply.set_success(true);
    id::UserSelfProfile* profile = reply.mutable_profile();
    // Profile id and generation have to match `kScope`; "p-2" or generation 8 is refused below.
    profile->mutable_authority()->set_profile_id("p-1");
    profile->mutable_authority()->set_generation(7);
    // The trailing blank is deliberate: reading must not normalise, so it has to show up in the
    // snapshot.
    profile->set_common_name("Ada ");
    profile->set_language_policy(id::USER_LANGUAGE_POLICY_EXPLICIT);
    profile->set_explicit_language("en-GB");
    profile->set_time_zone("Europe/London");
    profile->set_occupation_role("engineer");
    profile->set_expertise_level(id::USER_EXPERTISE_LEVEL_EXPERT);
    profile->set_communication_preference(id::USER_COMMUNICATION_PREFERENCE_STEP_BY_STEP);
    profile->set_self_description("Likes tables.");
    profile->set_revision(4);
    // A SHA-256 digest is 32 bytes long; the case with 33 bytes is refused.
    profile->set_digest_sha256(std::string(32, '\x07'));
    profile->mutable_updated_at()->set_seconds(1'800'000'000);
    profile->set_context_enabled(true);
    return reply;
}

class SelfProfileGateway : public ::testing::Test {
protected:
    // Queues one reply, reads it through the gateway and returns the reason of the failure, or
    // nullopt if the reply was accepted. An exception of another type is not caught and fails the
    // test.
    std::optional<Reason> failureOf(const id::UserSelfProfileResponse& reply)
    {
        agent.identity.GetUserSelfProfileReplies.push(test::UnaryReply<id::UserSelfProfileResponse>::success(reply));
        try {
            testing::waitForTask(gateway.get(kScope));
        } catch (const IdentityFailure& failure) {
            return failure.reason();
        }
        return std::nullopt;
    }

    // Declared before the gateway, which is built from its channels and is destroyed first.
    test::FakeIdentityAgent agent;
    UserSelfProfileGrpcGateway gateway{agent.channels};
};

TEST_F(SelfProfileGateway, AProfileIsKeptAsReceivedWithATrailingBlank)
{
    agent.identity.GetUserSelfProfileReplies.push(test::UnaryReply<id::UserSelfProfileResponse>::success(goodReply()));
    const UserSelfProfileSnapshot snapshot = testing::waitForTask(gateway.get(kScope));
    // The generation in the request comes from the scope, not from any earlier reply.
    EXPECT_EQ(agent.identity.GetUserSelfProfileRequests.last()->expected_profile_generation(), 7u);
    // The snapshot carries the caller's scope, the draft and the revision; the digest and the
    // update time are checked on reading but not kept here.
    EXPECT_EQ(snapshot, (UserSelfProfileSnapshot{kScope,
        {true, QStringLiteral("Ada "), SelfLanguagePolicy::explicit_, QStringLiteral("en-GB"),
            QStringLiteral("Europe/London"), QStringLiteral("engineer"), SelfExpertiseLevel::expert,
            SelfCommunicationPreference::stepByStep, QStringLiteral("Likes tables.")},
        4}));
}

TEST_F(SelfProfileGateway, ForeignOrMalformedProfilesAndRefusalsAreFailures)
{
    // The refused rows leave the good profile in the reply, so they show that `success` decides
    // and not the presence of a profile. In "success without profile" the failure code still gives
    // the reason, although `success` is true. The number 5 for the expertise is cast because
    // proto3 enums can carry values they do not name.
    const struct {
        const char* name;
        std::function<void(id::UserSelfProfileResponse&)> change;
        Reason reason;
    } cases[] = {
        {"another profile", [](auto& r) { r.mutable_profile()->mutable_authority()->set_profile_id("p-2"); }, Reason::protocolViolation},
        {"another generation", [](auto& r) { r.mutable_profile()->mutable_authority()->set_generation(8); }, Reason::protocolViolation},
        {"no authority", [](auto& r) { r.mutable_profile()->clear_authority(); }, Reason::protocolViolation},
        {"policy unspecified", [](auto& r) { r.mutable_profile()->set_language_policy(id::USER_LANGUAGE_POLICY_UNSPECIFIED); }, Reason::protocolViolation},
        {"expertise unknown", [](auto& r) { r.mutable_profile()->set_expertise_level(static_cast<id::UserExpertiseLevel>(5)); }, Reason::protocolViolation},
        {"communication unspecified", [](auto& r) { r.mutable_profile()->set_communication_preference(id::USER_COMMUNICATION_PREFERENCE_UNSPECIFIED); }, Reason::protocolViolation},
        {"automatic with a tag", [](auto& r) { r.mutable_profile()->set_language_policy(id::USER_LANGUAGE_POLICY_AUTOMATIC); }, Reason::protocolViolation},
        {"description with a vertical tab", [](auto& r) { r.mutable_profile()->set_self_description("a\vb"); }, Reason::protocolViolation},
        {"revision 0", [](auto& r) { r.mutable_profile()->set_revision(0); }, Reason::protocolViolation},
        {"digest 33 bytes", [](auto& r) { r.mutable_profile()->set_digest_sha256(std::string(33, 'x')); }, Reason::protocolViolation},
        {"no update time", [](auto& r) { r.mutable_profile()->clear_updated_at(); }, Reason::protocolViolation},
        {"success without profile", [](auto& r) { r.clear_profile(); r.set_failure_code(id::IDENTITY_FAILURE_CODE_INTERNAL); }, Reason::internal},
        {"refused, conflict", [](auto& r) { r.set_success(false); r.set_failure_code(id::IDENTITY_FAILURE_CODE_REVISION_CONFLICT); }, Reason::revisionConflict},
        {"refused, generation", [](auto& r) { r.set_success(false); r.set_failure_code(id::IDENTITY_FAILURE_CODE_PROFILE_GENERATION_MISMATCH); }, Reason::profileGenerationMismatch},
        // A self profile has no space: that answer makes no sense here.
        {"refused, space unavailable", [](auto& r) { r.set_success(false); r.set_failure_code(id::IDENTITY_FAILURE_CODE_SPACE_UNAVAILABLE); }, Reason::protocolViolation},
        {"refused, unspecified", [](auto& r) { r.set_success(false); }, Reason::protocolViolation},
    };
    for (const auto& c : cases) {
        // Built anew for each row, so that one change does not carry over into the next.
        id::UserSelfProfileResponse reply = goodReply();
        c.change(reply);
        // An accepted reply gives nullopt, which equals no reason, so the row fails under its
        // name.
        EXPECT_EQ(failureOf(reply), c.reason) << c.name;
    }
}

TEST_F(SelfProfileGateway, AnUpdateSendsTheNormalisedInputAndAnInvalidDraftNothing)
{
    // The reply only has to be readable; its values differ from the draft below, which shows that
    // nothing from it ends up in the request.
    agent.identity.UpdateUserSelfProfileReplies.push(test::UnaryReply<id::UserSelfProfileResponse>::success(goodReply()));
    // Blanks sit on different sides of the texts, and the expertise and communication choices
    // differ from those of `goodReply`.
    const UserSelfProfileDraft typed{true, QStringLiteral(" Ada "), SelfLanguagePolicy::explicit_,
        QStringLiteral(" en-GB"), QStringLiteral("Europe/London "), QStringLiteral(" engineer"),
        SelfExpertiseLevel::beginner, SelfCommunicationPreference::detailed, QStringLiteral("a\r\nb\r")};
    testing::waitForTask(gateway.update(kScope, typed, 3, QStringLiteral("req-1")));
    const id::UpdateUserSelfProfileRequest sent = *agent.identity.UpdateUserSelfProfileRequests.last();
    EXPECT_EQ(sent.request_id(), "req-1");
    EXPECT_EQ(sent.expected_profile_generation(), 7u);
    // The caller's 3 is passed on as it is; the reply's revision 4 plays no part.
    EXPECT_EQ(sent.expected_revision(), 3u);
    const id::UserSelfProfileInput& input = sent.profile();
    EXPECT_EQ(input.common_name(), "Ada");
    EXPECT_EQ(input.language_policy(), id::USER_LANGUAGE_POLICY_EXPLICIT);
    EXPECT_EQ(input.explicit_language(), "en-GB");
    EXPECT_EQ(input.time_zone(), "Europe/London");
    EXPECT_EQ(input.occupation_role(), "engineer");
    EXPECT_EQ(input.expertise_level(), id::USER_EXPERTISE_LEVEL_BEGINNER);
    EXPECT_EQ(input.communication_preference(), id::USER_COMMUNICATION_PREFERENCE_DETAILED);
    // From "a\r\nb\r" the CRLF becomes one LF, and the lone CR at the end becomes an LF that
    // trimming removes.
    EXPECT_EQ(input.self_description(), "a\nb");
    EXPECT_TRUE(input.context_enabled());

    // No reply is queued for this draft, because the gateway must refuse it before it makes a
    // call.
    UserSelfProfileDraft invalid;
    invalid.languagePolicy = SelfLanguagePolicy::explicit_;
    try {
        testing::waitForTask(gateway.update(kScope, invalid, 3, QStringLiteral("req-2")));
        // Reached only if the update went through; FAIL also leaves the test here.
        FAIL() << "no failure";
    } catch (const IdentityFailure& failure) {
        EXPECT_EQ(failure.reason(), Reason::invalidArgument);
    }
    // The one request counted is that of the first update, so the invalid draft never reached the
    // agent.
    EXPECT_EQ(agent.identity.UpdateUserSelfProfileRequests.size(), 1u);
}

} // namespace
} // namespace tolvane
