#pragma once

// What an MCP screen's operation failed at: the notifiers log it and hand it to the page, which
// shows its own message.

#include <QString>

namespace tolvane {

enum class MCPFeatureFailure {
    loadServers,
    addServer,
    updateServer,
    removeServer,
    refreshTools,
    loadTools,
    updateTool,
    loadMarket,
    // The listing worked but the node agent's last catalogue synchronisation failed.
    syncMarket,
    prepareInstall,
    installServer,
    prepareUpgrade,
    upgradeServer,
    cancelUpgrade,
    loadInstallAudits,
    loadWebSearch,
    saveWebSearch,
};

// The member name alone ("loadServers").
QString mcpFeatureFailureName(MCPFeatureFailure failure);
// "settings.mcp.failure." and the member name in snake case ("settings.mcp.failure.load_servers").
QString mcpFeatureFailureKey(MCPFeatureFailure failure);
// "MCPFeatureFailure.loadServers".
QString toString(MCPFeatureFailure failure);

// One error line naming the member; the user is told by the page.
void reportMCPFeatureFailure(MCPFeatureFailure failure);

} // namespace tolvane
