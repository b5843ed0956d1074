/*
 * Serves the three cloud voice calls from the one session snapshot the node holds. Each handler
 * logs its request, lets a scripted failure answer instead, and only then changes the session.
 * Prepare opens a new session whose route awaits consent, an accepted Authorize moves it to
 * awaiting an offer, and Connect moves it to connecting. The handlers do not check that order or
 * the ids in a request, so a call changes whatever snapshot is held at that moment.
 */
#include "testing/fake_voice/fake_voice_cloud_service.h"

#include <QByteArray>
#include <QCryptographicHash>

#include <ctime>

namespace tolvane::test {

namespace sp = brivanta::facade::speech;

namespace {

constexpr const char* kCloudNegotiation = "cloud-n-1";
// Goes into both the session's workspace and the consent, so a client that compares the two finds
// them equal. The protection revision below is shared between route and consent in the same way.
constexpr std::uint64_t kWorkspaceRevision = 5;
constexpr std::uint64_t kProtectionRevision = 2;

// Counts from the wall clock at the moment of the call: a consent made at second 1000 expires at
// second 4600.
void inAnHour(google::protobuf::Timestamp& time)
{
    time.set_seconds(static_cast<std::int64_t>(std::time(nullptr)) + 3600);
}

sp::VoiceCloudTarget targetFor(const sp::PrepareCloudVoiceSessionRequest& request)
{
    sp::VoiceCloudTarget target;
    target.set_provider_id(request.preferred_provider_id());
    target.set_provider_display_name("Cloud provider");
    target.set_model_id(request.preferred_model_id());
    // A raw digest is 32 bytes long, not the 64 characters of its hex form.
    target.set_provider_config_sha256(std::string(32, 'C'));
    target.set_protocol(sp::VOICE_CLOUD_PROTOCOL_OPENAI_REALTIME);
    return target;
}

// Returns the 32 raw digest bytes, the same form as the other hash fields here.
std::string sha256(const std::string& text)
{
    return QCryptographicHash::hash(QByteArray::fromStdString(text), QCryptographicHash::Sha256).toStdString();
}

} // namespace

grpc::Status FakeVoiceNode::CloudService::PrepareCloudVoiceSession(grpc::ServerContext*,
    const sp::PrepareCloudVoiceSessionRequest* request, sp::PrepareCloudVoiceSessionResponse* reply)
{
    // Logged before the failure check, so a call that is scripted to fail still shows up in the
    // log.
    node_.prepares.add(*request);
    if (auto failure = node_.takeFailure("PrepareCloudVoiceSession")) {
        return *failure;
    }
    // Has to come before openSession, which builds the session id from the counter that this call
    // raises.
    node_.resetSession();
    const sp::VoiceCloudTarget target = targetFor(*request);
    sp::VoiceCloudSessionLimits limits;
    limits.set_maximum_session_milliseconds(600'000);
    limits.set_maximum_response_output_tokens(4096);
    *reply->mutable_session() = node_.openSession(sp::VOICE_REALTIME_PURPOSE_VOICE_ASSISTANT, request->project_id(),
        request->thread_id(), [&](Snapshot& s) {
            // This lambda runs inside openSession with the node's mutex held, so calling a node
            // method that locks would deadlock.
            s.set_execution(sp::VOICE_CONVERSATION_EXECUTION_CLOUD_REALTIME);
            s.mutable_workspace()->set_binding_revision(kWorkspaceRevision);
            // Replaces the full duplex mode that openSession sets before it runs the lambda.
            s.mutable_negotiated_audio_processing()->set_duplex_mode(sp::VOICE_REALTIME_DUPLEX_MODE_HALF_DUPLEX);
            auto* route = s.mutable_cloud_route();
            *route->mutable_target() = target;
            *route->mutable_limits() = limits;
            route->set_tool_policy(sp::VOICE_CLOUD_TOOL_POLICY_PROTECTION_CHAT_ONLY);
            route->set_voice_protection_revision(kProtectionRevision);
            route->set_capability_snapshot_sha256(std::string(32, 'K'));
            route->set_negotiation_generation(kCloudNegotiation);
            route->set_readiness(sp::VOICE_CLOUD_READINESS_STATE_AWAITING_CONSENT);
        });
    auto* consent = reply->mutable_consent();
    consent->set_challenge_id("challenge-1");
    consent->set_terms_sha256(std::string(32, 'T'));
    consent->set_disclosure_version(1);
    *consent->mutable_target() = target;
    consent->add_data_kinds(sp::VOICE_CLOUD_DATA_KIND_LIVE_MICROPHONE_AUDIO);
    *consent->mutable_limits() = limits;
    consent->set_charge_disclosure(sp::VOICE_CLOUD_CHARGE_DISCLOSURE_PROVIDER_DIRECT_BILLING);
    consent->set_tool_policy(sp::VOICE_CLOUD_TOOL_POLICY_PROTECTION_CHAT_ONLY);
    inAnHour(*consent->mutable_expires_at());
    consent->set_project_id(request->project_id());
    consent->set_thread_id(request->thread_id());
    consent->set_workspace_revision(kWorkspaceRevision);
    consent->set_voice_protection_revision(kProtectionRevision);
    reply->set_success(true);
    std::function<void(sp::PrepareCloudVoiceSessionResponse&)> edit;
    {
        std::lock_guard lock(node_.mutex_);
        // Copied under the lock but called after it is released, so the callback may itself use
        // the node's locking methods.
        edit = node_.editPrepared_;
    }
    if (edit) {
        // Changes only the reply. The held snapshot keeps its values, and later calls return
        // those.
        edit(*reply);
    }
    return grpc::Status::OK;
}

grpc::Status FakeVoiceNode::CloudService::AuthorizeCloudVoiceSession(grpc::ServerContext*,
    const sp::AuthorizeCloudVoiceSessionRequest* request, sp::AuthorizeCloudVoiceSessionResponse* reply)
{
    node_.authorizations.add(*request);
    if (auto failure = node_.takeFailure("AuthorizeCloudVoiceSession")) {
        return *failure;
    }
    reply->set_success(true);
    // Any other decision still succeeds and raises the revision, but issues no grant and leaves
    // the route's readiness as it was.
    if (request->decision() != sp::VOICE_CLOUD_CONSENT_DECISION_ACCEPT) {
        *reply->mutable_session() = node_.advance({});
        return grpc::Status::OK;
    }
    sp::VoiceCloudGrantReference grant;
    grant.set_grant_id("grant-1");
    // Taken from the request, so the grant carries the terms the client accepted even when
    // editPrepared changed them.
    grant.set_terms_sha256(request->terms_sha256());
    inAnHour(*grant.mutable_expires_at());
    *reply->mutable_grant() = grant;
    *reply->mutable_session() = node_.advance([&](Snapshot& s) {
        *s.mutable_cloud_route()->mutable_grant() = grant;
        s.mutable_cloud_route()->set_readiness(sp::VOICE_CLOUD_READINESS_STATE_AWAITING_OFFER);
    });
    return grpc::Status::OK;
}

grpc::Status FakeVoiceNode::CloudService::ConnectCloudVoiceSession(grpc::ServerContext*,
    const sp::ConnectCloudVoiceSessionRequest* request, sp::ConnectCloudVoiceSessionResponse* reply)
{
    node_.connects.add(*request);
    if (auto failure = node_.takeFailure("ConnectCloudVoiceSession")) {
        return *failure;
    }
    reply->set_success(true);
    *reply->mutable_session() = node_.advance(
        [](Snapshot& s) { s.mutable_cloud_route()->set_readiness(sp::VOICE_CLOUD_READINESS_STATE_CONNECTING); });
    std::function<std::string(const std::string&)> answering;
    {
        std::lock_guard lock(node_.mutex_);
        answering = node_.answerCloudOffer_;
    }
    // The snapshot in the reply is already taken. If the callback calls setCloudReadiness, the
    // held session moves on to a later revision than the one this reply shows.
    const std::string sdp = answering ? answering(request->offer().sdp()) : node_.cloudAnswerSdp;
    auto* answer = reply->mutable_answer();
    answer->set_type(sp::VOICE_REALTIME_SDP_TYPE_ANSWER);
    answer->set_sdp(sdp);
    // Covers exactly the SDP set above. An editConnected callback that changes the SDP has to
    // renew this digest too if they are to match.
    answer->set_sha256(sha256(sdp));
    answer->set_negotiation_generation(request->offer().negotiation_generation());
    std::function<void(sp::ConnectCloudVoiceSessionResponse&)> edit;
    {
        std::lock_guard lock(node_.mutex_);
        edit = node_.editConnected_;
    }
    if (edit) {
        edit(*reply);
    }
    return grpc::Status::OK;
}

} // namespace tolvane::test
