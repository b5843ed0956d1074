#pragma once

// The tools of every configured MCP server. Switching a tool replaces it in the list and
// announces a capability change; a failed load keeps the previous list.

#include "features/mcp/state/mcp_feature_providers.h"
#include "features/mcp/state/mcp_outcome.h"

#include "core/state/notifier.h"

namespace tolvane {

struct MCPToolsState {
    bool isLoading = false;
    std::vector<MCPTool> tools;
    std::optional<MCPFeatureFailure> failure;
    bool operator==(const MCPToolsState&) const = default;
};

class MCPToolsNotifier : public Notifier<MCPToolsState> {
    Q_OBJECT
public:
    MCPToolsNotifier(std::shared_ptr<MCPFeatureGateway> gateway, MCPCapabilityChanged capabilityChanged);

    QCoro::Task<void> load();
    QCoro::Task<std::optional<MCPFeatureFailure>> setToolEnabled(QString toolId, bool enabled);

private:
    std::shared_ptr<MCPFeatureGateway> gateway_;
    MCPCapabilityChanged capabilityChanged_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

extern const NotifierProvider<MCPToolsNotifier> mcpToolsProvider;

} // namespace tolvane
