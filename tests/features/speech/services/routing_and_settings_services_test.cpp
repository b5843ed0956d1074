/*
 * Checks two services against the fixture's agent: SpeechRoutingGrpcService, which reads and
 * writes the routing policy, and VoiceAssistantSettingsGrpcService, which does so for a profile's
 * switches. Both writes name the version or revision they were based on, so that a stale one can
 * be refused. policy() and settingsReply() build the agent's answers. Replies without success or a
 * policy surface as CommonPublicFailure in the routing tests, while settings that contradict the
 * request surface as SpeechProtocolError; unavailable synthesis is returned as a result and not
 * thrown.
 */
#include "speech_services_fixture.h"

#include "features/speech/data/routing/speech_routing_grpc_service.h"
#include "features/speech/data/settings/voice_assistant_settings_grpc_service.h"

#include "core/services/common_public_failure.h"

#include <QUuid>

namespace tolvane::test {
namespace {

namespace sp = brivanta::facade::speech;
namespace bc = brivanta::client::common;

sp::SpeechRoutingPolicy policy()
{
    sp::SpeechRoutingPolicy p;
    p.set_policy_id("policy-1");
    p.set_version(3);
    // Sixty-four characters, the length of a SHA-256 digest written in hexadecimal.
    p.set_policy_digest_sha256(std::string(64, 'a'));
    return p;
}

TEST_F(SpeechServices, GetPolicyUsesOnlyASuccessfulReplyWithAPolicy)
{
    SpeechRoutingGrpcService routing(agent.channels);
    sp::SpeechRoutingPolicyResponse good;
    good.set_success(true);
    *good.mutable_policy() = policy();
    agent.routing.GetSpeechRoutingPolicyReplies.push(UnaryReply<sp::SpeechRoutingPolicyResponse>::success(good));
    EXPECT_EQ(tolvane::testing::waitForTask(routing.getPolicy()).policy_id(), "policy-1");
    expectDeadline("/brivanta.facade.speech.SpeechRoutingService/GetSpeechRoutingPolicy", 30);

    // Success and the policy are needed together; each case leaves out one, and neither reply may
    // be handed to the caller.
    struct Case {
        const char* name;
        bool success;
        bool withPolicy;
    } refused[] = {{"policy without success", false, true}, {"success without policy", true, false}};
    for (const auto& c : refused) {
        sp::SpeechRoutingPolicyResponse reply;
        reply.set_success(c.success);
        if (c.withPolicy) {
            *reply.mutable_policy() = policy();
        }
        agent.routing.GetSpeechRoutingPolicyReplies.push(UnaryReply<sp::SpeechRoutingPolicyResponse>::success(reply));
        EXPECT_TRUE(is<CommonPublicFailure>(failureOf(routing.getPolicy()))) << c.name;
    }
}

TEST_F(SpeechServices, PutPolicyRefusedForAStaleVersion)
{
    SpeechRoutingGrpcService routing(agent.channels);
    // Success is left false, while the reply still carries a policy at version 3. Its presence
    // must not make the write with expected version 2 look accepted.
    sp::SpeechRoutingPolicyResponse conflict;
    conflict.mutable_error()->set_code(bc::ERROR_CODE_INVALID_PARAMETER);
    *conflict.mutable_policy() = policy();
    agent.routing.PutSpeechRoutingPolicyReplies.push(UnaryReply<sp::SpeechRoutingPolicyResponse>::success(conflict));
    sp::PutSpeechRoutingPolicyRequest put;
    put.set_expected_version(2);
    EXPECT_TRUE(is<CommonPublicFailure>(failureOf(routing.putPolicy(put))));
    EXPECT_EQ(agent.routing.PutSpeechRoutingPolicyRequests.last()->expected_version(), 2u);
}

sp::VoiceAssistantSettingsResponse settingsReply(std::uint64_t revision, bool enabled, bool wake)
{
    sp::VoiceAssistantSettingsResponse reply;
    reply.set_success(true);
    auto* s = reply.mutable_settings();
    s->mutable_authority()->set_profile_id("p-1");
    s->mutable_authority()->set_generation(7);
    s->set_revision(revision);
    s->set_enabled(enabled);
    s->set_wake_enabled(wake);
    return reply;
}

TEST_F(SpeechServices, AssistantSettingsReadAndCompareAndSet)
{
    using Reply = UnaryReply<sp::VoiceAssistantSettingsResponse>;
    VoiceAssistantSettingsGrpcService service(agent.channels);
    const ProfileIdentityScope scope{QStringLiteral("p-1"), 7};

    agent.assistantSettings.GetVoiceAssistantSettingsReplies.push(Reply::success(settingsReply(3, true, false)));
    const auto loaded = tolvane::testing::waitForTask(service.get(scope));
    // Stops the test if no settings came back, as the update below reads through this value.
    ASSERT_TRUE(loaded.settings);
    EXPECT_EQ(agent.assistantSettings.GetVoiceAssistantSettingsRequests.last()->expected_profile_generation(), 7u);
    expectDeadline("/brivanta.facade.speech.VoiceAssistantSettingsService/GetVoiceAssistantSettings", 5);

    agent.assistantSettings.UpdateVoiceAssistantSettingsReplies.push(Reply::success(settingsReply(4, true, true)));
    const auto changed = tolvane::testing::waitForTask(service.update(scope, *loaded.settings, true, true));
    ASSERT_TRUE(changed.settings);
    EXPECT_EQ(changed.settings->revision(), 4u);
    const auto sent = *agent.assistantSettings.UpdateVoiceAssistantSettingsRequests.last();
    // The revision comes from the settings given to update(): they were loaded at 3, so 3 is sent,
    // and the reply answers with 4.
    EXPECT_EQ(sent.expected_revision(), 3u);
    EXPECT_EQ(sent.expected_profile_generation(), 7u);
    EXPECT_TRUE(sent.enabled());
    EXPECT_TRUE(sent.wake_enabled());
    // QUuid::fromString gives a null id for text it can't parse, so this checks the form of the
    // request id and not only that it is there.
    EXPECT_FALSE(QUuid::fromString(QString::fromStdString(sent.request_id())).isNull());
    expectDeadline("/brivanta.facade.speech.VoiceAssistantSettingsService/UpdateVoiceAssistantSettings", 10);

    // The same revision again is stale, though it echoes the switches.
    agent.assistantSettings.UpdateVoiceAssistantSettingsReplies.push(Reply::success(settingsReply(3, true, true)));
    // An update based on revision 3 must come back with a later one, as the 4 above did.
    EXPECT_TRUE(is<SpeechProtocolError>(failureOf(service.update(scope, *loaded.settings, true, true))));

    // An answer for an older generation of the same profile belongs to someone else.
    auto older = settingsReply(3, true, false);
    // The profile id stays the same, so generation 6 against the scope's 7 is the one thing that
    // can cause the refusal.
    older.mutable_settings()->mutable_authority()->set_generation(6);
    agent.assistantSettings.GetVoiceAssistantSettingsReplies.push(Reply::success(older));
    EXPECT_TRUE(is<SpeechProtocolError>(failureOf(service.get(scope))));

    // An error is set and success is false, yet get() returns normally: this failure code is
    // turned into a flag, and the settings are left empty.
    sp::VoiceAssistantSettingsResponse noSynthesis;
    noSynthesis.set_failure_code(sp::VOICE_ASSISTANT_SETTINGS_FAILURE_CODE_TTS_UNAVAILABLE);
    noSynthesis.mutable_error()->set_code(bc::ERROR_CODE_INTERNAL_ERROR);
    agent.assistantSettings.GetVoiceAssistantSettingsReplies.push(Reply::success(noSynthesis));
    const auto unavailable = tolvane::testing::waitForTask(service.get(scope));
    EXPECT_TRUE(unavailable.synthesisUnavailable);
    EXPECT_FALSE(unavailable.settings);
}

} // namespace
} // namespace tolvane::test
