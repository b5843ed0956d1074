#pragma once

// What a model provider allows with the files it stores, and the requests bound to it. A policy
// counts only for the provider asked for and the current routing scope; list and delete requests
// carry the policy's own provider revision, space, configuration digest and scope, so they act on
// exactly the configuration that the policy describes.

#include "core/services/capability_routing_scope.h"

#include "brivanta/facade/llm/runs.pb.h"

#include <QString>

#include <optional>
#include <string>

namespace tolvane {

namespace llm = brivanta::facade::llm;

namespace ProviderFilePolicies {

// Throws LlmRequestError without a provider id or without a current routing scope.
llm::ProviderFileRequest policyRequest(const std::string& providerId,
    const std::optional<CapabilityRoutingScope>& currentScope);
llm::ProviderFileRequest listRequest(const llm::ProviderFilePolicy& policy, const std::string& cursor);
// Throws LlmRequestError without a file id.
llm::ProviderFileRequest deleteRequest(const llm::ProviderFilePolicy& policy, const std::string& fileId);

// The policy is for `providerId`, its space is the current one and its scope matches the current.
bool isCurrent(const llm::ProviderFilePolicy& policy, const std::string& providerId,
    const std::optional<CapabilityRoutingScope>& currentScope);

// Whole GiB (bytes / 2^30, rounded), only when a capacity in bytes is given.
std::optional<QString> storageCapacityGiB(const llm::ProviderFilePolicy& policy);
// The provider takes images and its endpoint is an address.
bool canProcessAttachments(const llm::ProviderFilePolicy& policy);

} // namespace ProviderFilePolicies

} // namespace tolvane
