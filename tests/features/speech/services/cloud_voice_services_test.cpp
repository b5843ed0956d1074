/*
 * Drives VoiceRealtimeCloudGrpcService through prepare, authorize and connect against the
 * fixture's agent, checking the requests it sends and the replies it refuses. prepared(),
 * authorized() and connected() build replies that agree with one another, each later one taking
 * its session from the one before. The chain test hands each result to the next call, as ids,
 * revisions and the grant come from there. The refusal tests alter such a reply slightly and
 * expect a failure type: CommonPublicFailure for a reply without success or a payload,
 * GrpcPublicFailure for a failed call, SpeechProtocolError for content that contradicts what was
 * asked.
 */
#include "speech_services_fixture.h"

#include "features/speech/data/cloud/voice_realtime_cloud_grpc_service.h"

#include "core/services/common_public_failure.h"
#include "core/services/grpc_public_failure.h"

#include <functional>

namespace tolvane::test {
namespace {

namespace sp = brivanta::facade::speech;

// Thirty-two bytes, the length of a raw SHA-256 digest. The parentheses matter: with braces the
// same two values would make a string of two characters.
const std::string kDigest(32, '\x11');
const CapabilityRoutingScope kScope{QStringLiteral("p-1"), 7, QStringLiteral("space-1"), 4};

// From one instant read once: the replies built again from it (an authorized session inside the
// connected one) carry the same expiry, whichever second they are built in.
void expiresIn(google::protobuf::Timestamp* stamp, qint64 secs)
{
    // The static is set on the first call and kept for the whole run, so offsets count from then:
    // 600 puts an expiry ten minutes after that first call, and -1 is already past when the reply
    // is checked.
    static const qint64 start = QDateTime::currentDateTimeUtc().toSecsSinceEpoch();
    stamp->set_seconds(start + secs);
}

CloudVoicePrepareInput input()
{
    return {kScope, "proj", "thr", "prov", "model-rt"};
}

// A reply that prepare() accepts. The consent and the session state several facts twice and the
// two must agree, so a new value here may have to be set on both sides.
sp::PrepareCloudVoiceSessionResponse prepared()
{
    sp::PrepareCloudVoiceSessionResponse reply;
    reply.set_success(true);
    auto* c = reply.mutable_consent();
    c->set_challenge_id("ch-1");
    c->set_terms_sha256(kDigest);
    c->set_disclosure_version(1);
    auto* target = c->mutable_target();
    target->set_provider_id("prov");
    target->set_provider_display_name("Provider");
    target->set_model_id("model-rt");
    target->set_provider_config_sha256(kDigest);
    target->set_protocol(sp::VOICE_CLOUD_PROTOCOL_OPENAI_REALTIME);
    c->add_data_kinds(sp::VOICE_CLOUD_DATA_KIND_LIVE_MICROPHONE_AUDIO);
    c->mutable_limits()->set_maximum_session_milliseconds(900000);
    c->mutable_limits()->set_maximum_response_output_tokens(2048);
    c->set_charge_disclosure(sp::VOICE_CLOUD_CHARGE_DISCLOSURE_PROVIDER_DIRECT_BILLING);
    c->set_tool_policy(sp::VOICE_CLOUD_TOOL_POLICY_PROTECTION_CHAT_ONLY);
    expiresIn(c->mutable_expires_at(), 3600);
    c->set_project_id("proj");
    c->set_thread_id("thr");
    c->set_workspace_revision(9);
    c->set_voice_protection_revision(2);

    auto* s = reply.mutable_session();
    s->set_session_id("s-1");
    s->set_session_generation("g-1");
    s->set_revision(1);
    s->set_execution(sp::VOICE_CONVERSATION_EXECUTION_CLOUD_REALTIME);
    s->mutable_workspace()->set_project_id("proj");
    s->mutable_workspace()->set_thread_id("thr");
    s->mutable_workspace()->set_binding_revision(9);
    // Target, limits and tool policy are copied from the consent rather than typed again, so the
    // route matches it until a test changes one side.
    auto* route = s->mutable_cloud_route();
    *route->mutable_target() = *target;
    *route->mutable_limits() = c->limits();
    route->set_tool_policy(c->tool_policy());
    route->set_voice_protection_revision(2);
    route->set_capability_snapshot_sha256(kDigest);
    route->set_negotiation_generation("neg-1");
    route->set_readiness(sp::VOICE_CLOUD_READINESS_STATE_AWAITING_CONSENT);
    return reply;
}

// A reply to an accepted consent. It keeps the session of prepared(), with the same id, generation
// and negotiation, and changes what authorizing adds: the revision, the grant and the readiness.
sp::AuthorizeCloudVoiceSessionResponse authorized()
{
    sp::AuthorizeCloudVoiceSessionResponse reply;
    reply.set_success(true);
    auto* grant = reply.mutable_grant();
    grant->set_grant_id("gr-1");
    grant->set_terms_sha256(kDigest);
    expiresIn(grant->mutable_expires_at(), 600);
    *reply.mutable_session() = prepared().session();
    // Revisions go 1, 2, 3 through prepare, authorize and connect; the chain test expects a call
    // to send the revision that the step before returned.
    reply.mutable_session()->set_revision(2);
    // The grant stands both on the reply and on the route, and the two copies must match: a route
    // with gr-x beside a grant gr-1 is refused.
    auto* route = reply.mutable_session()->mutable_cloud_route();
    *route->mutable_grant() = *grant;
    route->set_readiness(sp::VOICE_CLOUD_READINESS_STATE_AWAITING_OFFER);
    return reply;
}

const std::string kAnswerSdp = "v=0\r\no=- 2 2 IN IP4 127.0.0.1\r\ns=answer\r\n";

sp::ConnectCloudVoiceSessionResponse connected()
{
    sp::ConnectCloudVoiceSessionResponse reply;
    reply.set_success(true);
    *reply.mutable_session() = authorized().session();
    reply.mutable_session()->set_revision(3);
    reply.mutable_session()->mutable_cloud_route()->set_readiness(sp::VOICE_CLOUD_READINESS_STATE_CONNECTING);
    auto* answer = reply.mutable_answer();
    answer->set_type(sp::VOICE_REALTIME_SDP_TYPE_ANSWER);
    answer->set_sdp(kAnswerSdp);
    answer->set_sha256(sdpSha256(kAnswerSdp));
    answer->set_negotiation_generation("neg-1");
    return reply;
}

class CloudVoiceService : public SpeechServices {
protected:
    VoiceRealtimeCloudGrpcService service{agent.channels};
    const std::string prefix = "/brivanta.facade.speech.VoiceRealtimeCloudService/";
};

TEST_F(CloudVoiceService, TheChainFillsEveryFieldWithItsDeadlines)
{
    agent.cloudVoice.PrepareCloudVoiceSessionReplies.push(UnaryReply<sp::PrepareCloudVoiceSessionResponse>::success(prepared()));
    const auto first = tolvane::testing::waitForTask(service.prepare(input()));
    EXPECT_EQ(first.consent.challenge_id(), "ch-1");
    expectDeadline(prefix + "PrepareCloudVoiceSession", 15);
    // A copy, so its request id can still be compared after the authorize call has gone out.
    const auto prepare = *agent.cloudVoice.PrepareCloudVoiceSessionRequests.last();
    EXPECT_FALSE(prepare.request_id().empty());
    EXPECT_EQ(prepare.scope().profile_id(), "p-1");
    EXPECT_EQ(prepare.scope().profile_generation(), 7u);
    EXPECT_EQ(prepare.scope().space_id(), "space-1");
    EXPECT_EQ(prepare.scope().space_revision(), 4u);
    EXPECT_EQ(prepare.scope().authority_kind(), 0);
    EXPECT_EQ(prepare.project_id(), "proj");
    EXPECT_EQ(prepare.thread_id(), "thr");
    // input() names no language, audio processing or listening mode, so this value and the ones
    // checked below for those come from defaults rather than from the test.
    EXPECT_EQ(prepare.language_code(), "zh-CN");
    EXPECT_EQ(prepare.preferred_provider_id(), "prov");
    EXPECT_EQ(prepare.preferred_model_id(), "model-rt");
    const auto& ap = prepare.audio_processing();
    for (auto requirement : {ap.acoustic_echo_cancellation(), ap.noise_suppression(), ap.automatic_gain_control(),
             ap.discontinuous_transmission(), ap.in_band_fec()}) {
        EXPECT_EQ(requirement, sp::VOICE_REALTIME_FEATURE_REQUIREMENT_PREFERRED);
    }
    EXPECT_TRUE(prepare.continuous_listening());
    EXPECT_TRUE(prepare.enable_barge_in());

    agent.cloudVoice.AuthorizeCloudVoiceSessionReplies.push(
        UnaryReply<sp::AuthorizeCloudVoiceSessionResponse>::success(authorized()));
    const auto second = tolvane::testing::waitForTask(
        service.authorize(kScope, first.session, first.consent, sp::VOICE_CLOUD_CONSENT_DECISION_ACCEPT));
    // authorize() may return an empty result, as it does for a decline, so the test must stop here
    // before reading through it.
    ASSERT_TRUE(second);
    EXPECT_EQ(second->grant.grant_id(), "gr-1");
    expectDeadline(prefix + "AuthorizeCloudVoiceSession", 15);
    const auto authorize = *agent.cloudVoice.AuthorizeCloudVoiceSessionRequests.last();
    EXPECT_FALSE(authorize.request_id().empty());
    EXPECT_NE(authorize.request_id(), prepare.request_id());
    EXPECT_EQ(authorize.owner().session_id(), "s-1");
    EXPECT_EQ(authorize.owner().session_generation(), "g-1");
    EXPECT_EQ(authorize.owner().scope().space_id(), "space-1");
    // The revision of the session passed in, which was 1. The reply carries 2, and that is what
    // connect sends next.
    EXPECT_EQ(authorize.expected_revision(), 1u);
    EXPECT_EQ(authorize.challenge_id(), "ch-1");
    EXPECT_EQ(authorize.terms_sha256(), kDigest);
    EXPECT_EQ(authorize.disclosure_version(), 1u);
    EXPECT_EQ(authorize.decision(), sp::VOICE_CLOUD_CONSENT_DECISION_ACCEPT);

    const std::string offerSdp = "v=0\r\no=- 1 1 IN IP4 127.0.0.1\r\ns=offer\r\n";
    agent.cloudVoice.ConnectCloudVoiceSessionReplies.push(UnaryReply<sp::ConnectCloudVoiceSessionResponse>::success(connected()));
    const auto third =
        tolvane::testing::waitForTask(service.connect(kScope, second->session, first.consent, second->grant, offerSdp));
    EXPECT_EQ(third.answer.sdp(), kAnswerSdp);
    expectDeadline(prefix + "ConnectCloudVoiceSession", 45);
    const auto connect = *agent.cloudVoice.ConnectCloudVoiceSessionRequests.last();
    EXPECT_EQ(connect.owner().session_id(), "s-1");
    EXPECT_EQ(connect.expected_revision(), 2u);
    EXPECT_EQ(connect.grant().grant_id(), "gr-1");
    EXPECT_EQ(connect.offer().type(), sp::VOICE_REALTIME_SDP_TYPE_OFFER);
    EXPECT_EQ(connect.offer().sdp(), offerSdp);
    // The digest goes out as 32 raw bytes, not as 64 hexadecimal characters.
    EXPECT_EQ(connect.offer().sha256(), sdpSha256(offerSdp));
    EXPECT_EQ(connect.offer().sha256().size(), 32u);
    // The test passes no negotiation generation by itself; the value comes from the route of the
    // session it hands over.
    EXPECT_EQ(connect.offer().negotiation_generation(), "neg-1");
}

TEST_F(CloudVoiceService, ADeclineIsSentAndItsReplyLeftUnread)
{
    // Success stays false and an error is set, the kind of reply that prepare() turns into a
    // failure. On a decline no failure may come out, only an empty result.
    sp::AuthorizeCloudVoiceSessionResponse refused;
    refused.mutable_error()->set_message("declined");
    agent.cloudVoice.AuthorizeCloudVoiceSessionReplies.push(UnaryReply<sp::AuthorizeCloudVoiceSessionResponse>::success(refused));
    const auto p = prepared();
    const auto result = tolvane::testing::waitForTask(
        service.authorize(kScope, p.session(), p.consent(), sp::VOICE_CLOUD_CONSENT_DECISION_DECLINE));
    EXPECT_FALSE(result);
    // Proves that the decline reached the agent, and not just that the client gave up locally; it
    // also guards the dereference that follows.
    ASSERT_TRUE(agent.cloudVoice.AuthorizeCloudVoiceSessionRequests.last());
    EXPECT_EQ(agent.cloudVoice.AuthorizeCloudVoiceSessionRequests.last()->decision(),
        sp::VOICE_CLOUD_CONSENT_DECISION_DECLINE);
}

TEST_F(CloudVoiceService, OnlyASuccessfulReplyWithItsPayloadsCounts)
{
    using Reply = UnaryReply<sp::PrepareCloudVoiceSessionResponse>;
    struct Case {
        const char* name;
        Reply reply;
        // Chooses the expected type. A reply that arrives but is unusable gives
        // CommonPublicFailure; the UNAVAILABLE status gives GrpcPublicFailure.
        bool grpcFailure;
    };
    // Starts from a fresh prepared() for each case, so the single change is the sole reason for a
    // refusal and no case sees another's edit.
    auto changed = [](std::function<void(sp::PrepareCloudVoiceSessionResponse&)> change) {
        auto r = prepared();
        change(r);
        return Reply::success(r);
    };
    // The success flag alone isn't enough: the second case has success true with both payloads
    // present, and is still refused because an error is set too.
    const Case cases[] = {
        {"success false", changed([](auto& r) { r.set_success(false); }), false},
        {"success with an error", changed([](auto& r) { r.mutable_error()->set_message("refused"); }), false},
        {"no consent", changed([](auto& r) { r.clear_consent(); }), false},
        {"no session", changed([](auto& r) { r.clear_session(); }), false},
        {"unavailable", Reply::failure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "down")), true},
    };
    for (const auto& c : cases) {
        agent.cloudVoice.PrepareCloudVoiceSessionReplies.push(c.reply);
        const auto failure = failureOf(service.prepare(input()));
        if (c.grpcFailure) {
            EXPECT_TRUE(is<GrpcPublicFailure>(failure)) << c.name;
        } else {
            EXPECT_TRUE(is<CommonPublicFailure>(failure)) << c.name;
        }
    }
}

TEST_F(CloudVoiceService, APreparedAnswerBreakingTheSetUpIsRefused)
{
    using Change = std::function<void(sp::PrepareCloudVoiceSessionResponse&)>;
    // Each reply is marked successful and has both payloads, so it must fail on its content. Take
    // the other thread: input() asked for thr, and the consent says thr-2 while the session still
    // says thr.
    const std::pair<const char*, Change> cases[] = {
        {"other model", [](auto& r) { r.mutable_consent()->mutable_target()->set_model_id("other"); }},
        {"target differs from the route",
            [](auto& r) { r.mutable_session()->mutable_cloud_route()->mutable_target()->set_provider_display_name("X"); }},
        {"other thread", [](auto& r) { r.mutable_consent()->set_thread_id("thr-2"); }},
        {"binding of another project", [](auto& r) { r.mutable_session()->mutable_workspace()->set_project_id("p2"); }},
        {"other workspace revision", [](auto& r) { r.mutable_consent()->set_workspace_revision(8); }},
        {"tool policy differs",
            [](auto& r) { r.mutable_session()->mutable_cloud_route()->set_tool_policy(sp::VOICE_CLOUD_TOOL_POLICY_EXISTING_GATES); }},
        {"protection revision differs", [](auto& r) { r.mutable_consent()->set_voice_protection_revision(3); }},
        {"disclosure version 2", [](auto& r) { r.mutable_consent()->set_disclosure_version(2); }},
        {"expired challenge", [](auto& r) { expiresIn(r.mutable_consent()->mutable_expires_at(), -30); }},
        {"local session",
            [](auto& r) {
                // Route and execution kind change together, which gives a session that is local
                // throughout, with no leftover cloud route.
                r.mutable_session()->clear_cloud_route();
                r.mutable_session()->set_execution(sp::VOICE_CONVERSATION_EXECUTION_LOCAL_COMPOSED);
            }},
    };
    for (const auto& [name, change] : cases) {
        auto reply = prepared();
        change(reply);
        agent.cloudVoice.PrepareCloudVoiceSessionReplies.push(UnaryReply<sp::PrepareCloudVoiceSessionResponse>::success(reply));
        EXPECT_TRUE(is<SpeechProtocolError>(failureOf(service.prepare(input())))) << name;
    }
}

TEST_F(CloudVoiceService, AGrantOrAnswerThatDoesNotMatchIsRefused)
{
    const auto p = prepared();
    using AuthChange = std::function<void(sp::AuthorizeCloudVoiceSessionResponse&)>;
    // What a grant must keep to: the same id in the route, the digest of the accepted terms, a
    // time not yet past, and the session and negotiation it was asked for.
    const std::pair<const char*, AuthChange> grants[] = {
        {"route carries another grant", [](auto& r) { r.mutable_session()->mutable_cloud_route()->mutable_grant()->set_grant_id("gr-x"); }},
        {"grant for other terms", [](auto& r) { r.mutable_grant()->set_terms_sha256(std::string(32, 'z')); }},
        {"expired grant", [](auto& r) { expiresIn(r.mutable_grant()->mutable_expires_at(), -1); }},
        {"other session", [](auto& r) { r.mutable_session()->set_session_generation("g-2"); }},
        {"negotiation changed", [](auto& r) { r.mutable_session()->mutable_cloud_route()->set_negotiation_generation("neg-2"); }},
    };
    for (const auto& [name, change] : grants) {
        auto reply = authorized();
        change(reply);
        agent.cloudVoice.AuthorizeCloudVoiceSessionReplies.push(
            UnaryReply<sp::AuthorizeCloudVoiceSessionResponse>::success(reply));
        EXPECT_TRUE(is<SpeechProtocolError>(failureOf(
            service.authorize(kScope, p.session(), p.consent(), sp::VOICE_CLOUD_CONSENT_DECISION_ACCEPT))))
            << name;
    }

    const auto a = authorized();
    using ConnectChange = std::function<void(sp::ConnectCloudVoiceSessionResponse&)>;
    // In the first case the text grows by one line while the digest still belongs to kAnswerSdp,
    // so the two disagree. A provisional answer, PRANSWER, is refused, as is one from another
    // negotiation.
    const std::pair<const char*, ConnectChange> answers[] = {
        {"changed SDP with the old digest", [](auto& r) { r.mutable_answer()->set_sdp(kAnswerSdp + "a=x\r\n"); }},
        {"other negotiation", [](auto& r) { r.mutable_answer()->set_negotiation_generation("neg-0"); }},
        {"not an answer", [](auto& r) { r.mutable_answer()->set_type(sp::VOICE_REALTIME_SDP_TYPE_PRANSWER); }},
        {"grant dropped from the route", [](auto& r) { r.mutable_session()->mutable_cloud_route()->clear_grant(); }},
    };
    for (const auto& [name, change] : answers) {
        auto reply = connected();
        change(reply);
        agent.cloudVoice.ConnectCloudVoiceSessionReplies.push(UnaryReply<sp::ConnectCloudVoiceSessionResponse>::success(reply));
        EXPECT_TRUE(is<SpeechProtocolError>(
            failureOf(service.connect(kScope, a.session(), p.consent(), a.grant(), "v=0\r\n"))))
            << name;
    }
}

} // namespace
} // namespace tolvane::test
