#pragma once

// Which configured server a market entry installed: the market page offers an upgrade for it
// instead of an install.

#include "features/mcp/data/mcp_market_models.h"
#include "features/mcp/data/mcp_server.h"

#include <optional>
#include <vector>

namespace tolvane {

// The server of the first audit record for `entry` whose outcome left a server installed and whose
// server is still configured; nothing when the entry is still to be installed.
std::optional<QString> installedServerId(const MCPMarketEntry& entry, const std::vector<MCPInstallAuditRecord>& audits,
    const std::vector<MCPServer>& servers);

} // namespace tolvane
