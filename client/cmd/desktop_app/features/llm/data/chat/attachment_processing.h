#pragma once

// How the app fills the processing of the files and images it attaches: provider-cloud
// processing bound to the provider's file policy, local processing without any provider, the
// text window, and the image region.

#include "core/services/capability_routing_scope.h"

#include "brivanta/facade/llm/chat.pb.h"
#include "brivanta/facade/llm/runs.pb.h"

#include <QtGlobal>

#include <cstdint>
#include <optional>
#include <vector>

namespace tolvane {

namespace llm = brivanta::facade::llm;

namespace AttachmentProcessingChoice {

constexpr std::uint32_t kDefaultTextLength = 8000;
constexpr std::uint32_t kDefaultRegionSide = 512;

// Whether the provider may process attachments in its cloud: it accepts images, its endpoint is
// an address, and its policy belongs to the current routing scope.
bool offersProviderCloud(const llm::ProviderFilePolicy& policy,
    const std::optional<CapabilityRoutingScope>& currentScope);
// Binds every file and image attachment to `policy`; folders are left alone. Throws
// LlmRequestError (and changes nothing) when the provider is not offered.
void chooseProviderCloud(std::vector<llm::Attachment>& attachments, const llm::ProviderFilePolicy& policy,
    const std::optional<CapabilityRoutingScope>& currentScope);
// Back to local processing: the provider's five fields are cleared, the selections stay.
void chooseLocal(llm::AttachmentProcessing& processing);

// The editor's one-based start position as the zero-based offset (never below 0).
std::uint32_t textStartFromPosition(qint64 oneBasedPosition);
// A new region of 512 by 512 at the top-left corner.
llm::AttachmentImageRegion newImageRegion();
// An edited value kept at 0 or above.
std::uint32_t regionValue(qint64 typed);

} // namespace AttachmentProcessingChoice

} // namespace tolvane
