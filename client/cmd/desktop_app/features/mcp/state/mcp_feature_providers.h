#pragma once

// The MCP gateway and what the MCP holders tell the rest of the app. The default gateway is
// MCPFeatureGrpcGateway::instance(); tests override it with a fake.

#include "features/mcp/data/mcp_feature_gateway.h"

#include "core/state/provider.h"

#include <functional>
#include <memory>

namespace tolvane {

extern const Provider<std::shared_ptr<MCPFeatureGateway>> mcpFeatureGatewayProvider;

// Called once after every change of what the agent may call (a server added, updated, removed,
// refreshed, installed or upgraded; a tool switched). Does nothing until the app joins it to the
// host capability revision.
using MCPCapabilityChanged = std::function<void()>;
extern const Provider<MCPCapabilityChanged> mcpCapabilityChangedProvider;

} // namespace tolvane
