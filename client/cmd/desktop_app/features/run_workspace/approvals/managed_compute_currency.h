#pragma once

// Whether a LAN compute approval may be decided now: its request is complete, bound to the tool
// call it names, and made for the same signed-in profile and space as the window. A request made
// for another account, another space or another revision of either is shown but not offered.

#include "features/chat/domain/run_approval.h"

#include "core/services/capability_routing_scope.h"

#include <optional>

namespace tolvane {

bool isManagedComputeRequestCurrent(const RunApproval& approval, const std::optional<CapabilityRoutingScope>& scope);

} // namespace tolvane
