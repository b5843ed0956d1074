/*
 * Links a market entry to a configured server by walking the audit records in the given order.
 */
#include "features/mcp/data/mcp_market_installed.h"

#include <algorithm>

namespace tolvane {

std::optional<QString> installedServerId(const MCPMarketEntry& entry, const std::vector<MCPInstallAuditRecord>& audits,
    const std::vector<MCPServer>& servers)
{
    for (const MCPInstallAuditRecord& record : audits) {
        if (record.marketId != entry.marketId || record.serverId.isEmpty())
            continue;
        const bool installed = record.outcome == MCPInstallAuditOutcome::succeeded
            || record.outcome == MCPInstallAuditOutcome::idempotent;
        const bool configured = std::any_of(servers.begin(), servers.end(),
            [&record](const MCPServer& server) { return server.serverId == record.serverId; });
        // A record failing either test is passed over, so a later one can still match, for
        // instance after the first server was removed.
        if (installed && configured)
            return record.serverId;
    }
    return std::nullopt;
}

} // namespace tolvane
