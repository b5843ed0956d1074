#pragma once

// The cloud voice set-up calls: Prepare (15 s), Authorize (15 s), Connect (45 s). Each reply
// counts only with `success`, no `error` and its payloads, and is checked against the request and
// the snapshot the caller holds; a DECLINE is sent and its reply left unread.
//
//   CloudVoicePrepared prepared = co_await service.prepare(input);
//   auto authorized = co_await service.authorize(scope, prepared.session, prepared.consent, ACCEPT);
//   CloudVoiceConnected connected = co_await service.connect(scope, authorized->session,
//       prepared.consent, authorized->grant, offerSdp);
//   // throws GrpcPublicFailure, CommonPublicFailure or SpeechProtocolError

#include "features/speech/data/cloud/voice_cloud_calls.h"
#include "features/speech/data/common/speech_grpc_service.h"

#include <optional>

namespace tolvane {

struct CloudVoicePrepared {
    brivanta::facade::speech::VoiceRealtimeSessionSnapshot session;
    brivanta::facade::speech::VoiceCloudConsentChallenge consent;
};

struct CloudVoiceAuthorized {
    brivanta::facade::speech::VoiceRealtimeSessionSnapshot session;
    brivanta::facade::speech::VoiceCloudGrantReference grant;
};

struct CloudVoiceConnected {
    brivanta::facade::speech::VoiceRealtimeSessionSnapshot session;
    brivanta::facade::speech::VoiceRealtimeSessionDescription answer;
};

class VoiceRealtimeCloudGrpcService : public SpeechGrpcService {
public:
    static constexpr std::chrono::seconds kPrepareTimeout{15};
    static constexpr std::chrono::seconds kAuthorizeTimeout{15};
    static constexpr std::chrono::seconds kConnectTimeout{45};

    static VoiceRealtimeCloudGrpcService& instance();
    using SpeechGrpcService::SpeechGrpcService;

    QCoro::Task<CloudVoicePrepared> prepare(CloudVoicePrepareInput input) const;
    // Empty after a DECLINE, whatever the node agent answered.
    QCoro::Task<std::optional<CloudVoiceAuthorized>> authorize(CapabilityRoutingScope scope,
        brivanta::facade::speech::VoiceRealtimeSessionSnapshot held,
        brivanta::facade::speech::VoiceCloudConsentChallenge challenge,
        brivanta::facade::speech::VoiceCloudConsentDecision decision) const;
    QCoro::Task<CloudVoiceConnected> connect(CapabilityRoutingScope scope,
        brivanta::facade::speech::VoiceRealtimeSessionSnapshot held,
        brivanta::facade::speech::VoiceCloudConsentChallenge challenge,
        brivanta::facade::speech::VoiceCloudGrantReference grant, std::string offerSdp) const;

    // The calls as they are, with their deadlines.
    QCoro::Task<brivanta::facade::speech::PrepareCloudVoiceSessionResponse> prepareCloudVoiceSession(
        brivanta::facade::speech::PrepareCloudVoiceSessionRequest request) const;
    QCoro::Task<brivanta::facade::speech::AuthorizeCloudVoiceSessionResponse> authorizeCloudVoiceSession(
        brivanta::facade::speech::AuthorizeCloudVoiceSessionRequest request) const;
    QCoro::Task<brivanta::facade::speech::ConnectCloudVoiceSessionResponse> connectCloudVoiceSession(
        brivanta::facade::speech::ConnectCloudVoiceSessionRequest request) const;

protected:
    QString serviceName() const override { return QStringLiteral("VoiceRealtimeCloudGrpcService"); }
    std::string servicePath() const override { return "brivanta.facade.speech.VoiceRealtimeCloudService"; }

private:
    template <class Reply>
    void requireCounted(const Reply& reply, bool payloadPresent) const
    {
        if (!cloudVoiceReplyCounts(reply, payloadPresent)) {
            throw handleCommonError(reply.has_error() ? &reply.error() : nullptr);
        }
    }
    template <class Check>
    void checked(Check check) const
    {
        try {
            check();
        } catch (const SpeechProtocolError& refusal) {
            logRefusal(refusal);
            throw;
        }
    }
};

} // namespace tolvane
