/*
 * Reads and replaces the routing policy over unary gRPC calls. Each call awaits its reply and
 * passes it through policyOf, so callers get either a policy or an exception.
 */
#include "features/speech/data/routing/speech_routing_grpc_service.h"

#include "features/speech/data/common/speech_request_id.h"

#include "core/connection/recovery/node_agent_connector.h"

namespace tolvane {

namespace sp = brivanta::facade::speech;

SpeechRoutingGrpcService& SpeechRoutingGrpcService::instance()
{
    // Built on the first call and then shared, bound to the connector's single instance.
    static SpeechRoutingGrpcService service(NodeAgentConnector::instance());
    return service;
}

sp::SpeechRoutingPolicy SpeechRoutingGrpcService::policyOf(const sp::SpeechRoutingPolicyResponse& reply) const
{
    // Success without a policy counts as a failure too. The error may be absent in either case,
    // hence the null pointer.
    if (!reply.success() || !reply.has_policy()) {
        throw handleCommonError(reply.has_error() ? &reply.error() : nullptr);
    }
    return reply.policy();
}

QCoro::Task<sp::SpeechRoutingPolicy> SpeechRoutingGrpcService::getPolicy() const
{
    auto reply = co_await unary<sp::GetSpeechRoutingPolicyRequest, sp::SpeechRoutingPolicyResponse>(
        "GetSpeechRoutingPolicy", {}, std::nullopt);
    co_return policyOf(reply);
}

QCoro::Task<sp::SpeechRoutingPolicy> SpeechRoutingGrpcService::putPolicy(sp::PutSpeechRoutingPolicyRequest request) const
{
    auto reply = co_await unary<sp::PutSpeechRoutingPolicyRequest, sp::SpeechRoutingPolicyResponse>(
        "PutSpeechRoutingPolicy", std::move(request), std::nullopt);
    co_return policyOf(reply);
}

QCoro::Task<sp::SpeechRoutingPolicy> SpeechRoutingGrpcService::putPolicy(sp::SpeechRoutingPolicy policy,
    std::vector<sp::SpeechCapabilityRoutingPolicy> capabilities)
{
    // Each call makes a new request id, so repeating an edit sends a different one; the overload
    // above sends the id already in its request. The policy's version goes along as the expected
    // one.
    sp::PutSpeechRoutingPolicyRequest request = speechRoutingPutRequest(policy, std::move(capabilities), newSpeechRequestId());
    auto reply = co_await unary<sp::PutSpeechRoutingPolicyRequest, sp::SpeechRoutingPolicyResponse>(
        "PutSpeechRoutingPolicy", std::move(request), std::nullopt);
    co_return policyOf(reply);
}

} // namespace tolvane
