/*
 * Packs a policy edit into a Put request, moving the new capabilities in and taking version and
 * profile from the policy.
 */
#include "features/speech/data/routing/speech_routing_gateway.h"

namespace tolvane {

namespace sp = brivanta::facade::speech;

sp::PutSpeechRoutingPolicyRequest speechRoutingPutRequest(const sp::SpeechRoutingPolicy& policy,
    std::vector<sp::SpeechCapabilityRoutingPolicy> capabilities, std::string requestId)
{
    sp::PutSpeechRoutingPolicyRequest request;
    request.set_request_id(std::move(requestId));
    request.set_expected_version(policy.version());
    for (auto& capability : capabilities) {
        *request.add_capabilities() = std::move(capability);
    }
    // Calling mutable_permission_profile would create the field, so the guard keeps an absent
    // profile absent in the request.
    if (policy.has_permission_profile()) {
        *request.mutable_permission_profile() = policy.permission_profile();
    }
    return request;
}

} // namespace tolvane
