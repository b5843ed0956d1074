#pragma once

// Builds the market's plain records from the node agent's messages. Unset messages read as empty
// ones, unknown enumeration values as `unspecified`; digests are copied byte for byte.

#include "features/mcp/data/mcp_market_models.h"

#include "brivanta/facade/llm/features.pb.h"

namespace tolvane {

namespace llm = brivanta::facade::llm;

MCPMarketEntry marketEntryFromProto(const llm::MCPMarketEntry& message);
MCPMarketEntriesResult marketEntriesFromProto(const llm::ListMCPMarketEntriesResponse& message);
MCPServerInstallPlan installPlanFromProto(const llm::MCPServerInstallPlan& message);
MCPServerUpgradePlan upgradePlanFromProto(const llm::MCPServerUpgradePlan& message);
MCPInstallAuditRecord installAuditFromProto(const llm::MCPInstallAuditRecord& message);
MCPInstallAuditsResult installAuditsFromProto(const llm::ListMCPInstallAuditsResponse& message);

MCPMarketTransportType transportTypeFromWire(int value);

} // namespace tolvane
