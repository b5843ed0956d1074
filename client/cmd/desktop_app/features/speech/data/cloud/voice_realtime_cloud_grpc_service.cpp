/*
 * Runs the three set-up calls of a cloud voice session. Each of prepare, authorize and connect
 * builds a request with a fresh id, awaits the raw call, refuses a reply that does not count, then
 * checks its content before handing out the parts. The service keeps no session state between
 * steps: the caller passes the held snapshot, the challenge and the grant from one step to the
 * next.
 */
#include "features/speech/data/cloud/voice_realtime_cloud_grpc_service.h"

#include "features/speech/data/common/speech_request_id.h"

#include "core/async/clock.h"
#include "core/connection/recovery/node_agent_connector.h"

namespace tolvane {

namespace sp = brivanta::facade::speech;

VoiceRealtimeCloudGrpcService& VoiceRealtimeCloudGrpcService::instance()
{
    // Built on the first call and shared from then on; the language makes this initialization
    // happen once even with several threads.
    static VoiceRealtimeCloudGrpcService service(NodeAgentConnector::instance());
    return service;
}

QCoro::Task<sp::PrepareCloudVoiceSessionResponse> VoiceRealtimeCloudGrpcService::prepareCloudVoiceSession(
    sp::PrepareCloudVoiceSessionRequest request) const
{
    return unary<sp::PrepareCloudVoiceSessionRequest, sp::PrepareCloudVoiceSessionResponse>(
        "PrepareCloudVoiceSession", std::move(request), kPrepareTimeout);
}

QCoro::Task<sp::AuthorizeCloudVoiceSessionResponse> VoiceRealtimeCloudGrpcService::authorizeCloudVoiceSession(
    sp::AuthorizeCloudVoiceSessionRequest request) const
{
    return unary<sp::AuthorizeCloudVoiceSessionRequest, sp::AuthorizeCloudVoiceSessionResponse>(
        "AuthorizeCloudVoiceSession", std::move(request), kAuthorizeTimeout);
}

QCoro::Task<sp::ConnectCloudVoiceSessionResponse> VoiceRealtimeCloudGrpcService::connectCloudVoiceSession(
    sp::ConnectCloudVoiceSessionRequest request) const
{
    return unary<sp::ConnectCloudVoiceSessionRequest, sp::ConnectCloudVoiceSessionResponse>(
        "ConnectCloudVoiceSession", std::move(request), kConnectTimeout);
}

QCoro::Task<CloudVoicePrepared> VoiceRealtimeCloudGrpcService::prepare(CloudVoicePrepareInput input) const
{
    // The request stays const and is copied into the call, because the check below compares the
    // reply with it.
    const auto request = buildCloudVoicePrepare(input, newSpeechRequestId());
    const auto reply = co_await prepareCloudVoiceSession(request);
    // This comes before the content check, so a reply carrying an error surfaces as that error's
    // mapped failure and not as a broken protocol rule.
    requireCounted(reply, reply.has_consent());
    // The clock is read after the reply arrives, so a challenge that ran out during the call is
    // refused.
    checked([&] { checkCloudVoicePrepared(reply, request, clock().nowUtc()); });
    co_return CloudVoicePrepared{reply.session(), reply.consent()};
}

QCoro::Task<std::optional<CloudVoiceAuthorized>> VoiceRealtimeCloudGrpcService::authorize(CapabilityRoutingScope scope,
    sp::VoiceRealtimeSessionSnapshot held, sp::VoiceCloudConsentChallenge challenge,
    sp::VoiceCloudConsentDecision decision) const
{
    // This request can be moved away, as the later check needs only `held` and `challenge`.
    auto request = buildCloudVoiceAuthorize(held, scope, challenge, decision, newSpeechRequestId());
    const auto reply = co_await authorizeCloudVoiceSession(std::move(request));
    // Any decision but ACCEPT ends here without a grant, though a failure thrown by the awaited
    // call still reaches the caller.
    if (decision != sp::VOICE_CLOUD_CONSENT_DECISION_ACCEPT) {
        co_return std::nullopt;
    }
    requireCounted(reply, reply.has_grant());
    checked([&] { checkCloudVoiceAuthorized(reply, held, challenge, clock().nowUtc()); });
    co_return CloudVoiceAuthorized{reply.session(), reply.grant()};
}

QCoro::Task<CloudVoiceConnected> VoiceRealtimeCloudGrpcService::connect(CapabilityRoutingScope scope,
    sp::VoiceRealtimeSessionSnapshot held, sp::VoiceCloudConsentChallenge challenge,
    sp::VoiceCloudGrantReference grant, std::string offerSdp) const
{
    // The offer is moved into the request, which must then outlive the call for the check of the
    // answer.
    const auto request = buildCloudVoiceConnect(held, scope, grant, std::move(offerSdp), newSpeechRequestId());
    const auto reply = co_await connectCloudVoiceSession(request);
    requireCounted(reply, reply.has_answer());
    checked([&] { checkCloudVoiceConnected(reply, request, held, challenge); });
    co_return CloudVoiceConnected{reply.session(), reply.answer()};
}

} // namespace tolvane
