#pragma once

// The node agent's speech routing policy: read it, or replace it (compare-and-set on `version`).
// Both calls take the base deadline of 30 s; a reply counts only with `success` and a policy.
//
//   SpeechRoutingPolicy policy = co_await SpeechRoutingGrpcService::instance().getPolicy();
//   // throws GrpcPublicFailure (transport) or CommonPublicFailure (reply)

#include "features/speech/data/common/speech_grpc_service.h"
#include "features/speech/data/routing/speech_routing_gateway.h"

#include "brivanta/facade/speech/speech_routing.pb.h"

#include <utility>

namespace tolvane {

class SpeechRoutingGrpcService : public SpeechGrpcService, public SpeechRoutingGateway {
public:
    static SpeechRoutingGrpcService& instance();
    using SpeechGrpcService::SpeechGrpcService;

    QCoro::Task<brivanta::facade::speech::SpeechRoutingPolicy> getPolicy() const;
    QCoro::Task<brivanta::facade::speech::SpeechRoutingPolicy> getPolicy() override
    {
        return std::as_const(*this).getPolicy();
    }
    // The edit of `policy` as its Put (speechRoutingPutRequest) with a fresh version-4 request id.
    QCoro::Task<brivanta::facade::speech::SpeechRoutingPolicy> putPolicy(
        brivanta::facade::speech::SpeechRoutingPolicy policy,
        std::vector<brivanta::facade::speech::SpeechCapabilityRoutingPolicy> capabilities) override;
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
