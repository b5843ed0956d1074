#pragma once

// When a provider's file policy lets attachments be processed in its cloud, and what choosing
// that does to the attachments. A policy counts only for the provider asked for, in the space and
// routing scope in force; the attachments it binds carry its revision, space, configuration digest
// and scope so the run sends them to exactly that configuration.
//
//   if (acceptsPolicy(policy, providerId, used, current)) policy_ = policy;
//   report(chooseProviderCloud(attachments, *policy_));

#include "features/chat/presentation/composer/attachments/pending_chat_attachment.h"

#include "core/file/processing/file_processing_destination.h"
#include "core/services/capability_routing_scope.h"

#include "brivanta/facade/llm/runs.pb.h"

#include <optional>

namespace tolvane {

namespace llm = brivanta::facade::llm;

// The answer of a load is kept only for the provider asked for, with the space and scope it was
// asked in still the current ones.
bool acceptsPolicy(const llm::ProviderFilePolicy& policy, const QString& providerId,
    const CapabilityRoutingScope& used, const std::optional<CapabilityRoutingScope>& current);
// A kept policy is shown only while its scope is the current one.
bool policyInForce(const std::optional<llm::ProviderFilePolicy>& policy, const std::optional<CapabilityRoutingScope>& current);

// "<profile>:<generation>:<space revision>:<space>:<provider revision>:<digest bytes joined by ,>".
QString policyFingerprint(const llm::ProviderFilePolicy& policy);
// Where cloud processing would send the files; none unless the provider takes images and its
// endpoint is an address.
std::optional<FileProcessingDestination> processingDestination(const llm::ProviderFilePolicy& policy);

// Cloud only when there is a file and every file is in the cloud; folders do not count.
FileProcessingMode shownProcessingMode(const PendingChatAttachments& attachments);
// Every file bound to the policy's provider cloud, keeping its selection; folders stay as they are.
PendingChatAttachments chooseProviderCloud(const PendingChatAttachments& attachments, const llm::ProviderFilePolicy& policy);

} // namespace tolvane
