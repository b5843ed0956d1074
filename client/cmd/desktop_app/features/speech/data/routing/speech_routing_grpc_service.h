#pragma once

// The node agent's speech routing policy: read it, or replace it (compare-and-set on `version`).
// Both calls take the base deadline of 30 s; a reply counts only with `success` and a policy.
//
//   SpeechRoutingPolicy policy = co_await SpeechRoutingGrpcService::instance().getPolicy();
//   // throws GrpcPublicFailure (transport) or CommonPublicFailure (reply)

#include "features/speech/data/common/speech_grpc_service.h"

#include "brivanta/facade/speech/speech_routing.pb.h"

namespace tolvane {

class SpeechRoutingGrpcService : public SpeechGrpcService {
public:
    static SpeechRoutingGrpcService& instance();
    using SpeechGrpcService::SpeechGrpcService;

    QCoro::Task<brivanta::facade::speech::SpeechRoutingPolicy> getPolicy() const;
    // The stored policy after the change; a refused Put leaves it unchanged and throws.
    QCoro::Task<brivanta::facade::speech::SpeechRoutingPolicy> putPolicy(
        brivanta::facade::speech::PutSpeechRoutingPolicyRequest request) const;

protected:
    QString serviceName() const override { return QStringLiteral("SpeechRoutingGrpcService"); }
    std::string servicePath() const override { return "brivanta.facade.speech.SpeechRoutingService"; }

private:
    brivanta::facade::speech::SpeechRoutingPolicy policyOf(
        const brivanta::facade::speech::SpeechRoutingPolicyResponse& reply) const;
};

} // namespace tolvane
