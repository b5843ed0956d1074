#pragma once

// The configured MCP servers. Every change (add, update, remove, refresh, install, upgrade) that
// works reloads the list and then announces a capability change once. Failures are reported by
// kind and returned; a failed load keeps the previous list. Nothing here throws.
//
//   auto& servers = container.read(mcpServersProvider);
//   if (auto failure = co_await servers.installServer(plan, std::move(secrets))) showError(*failure);

#include "features/mcp/state/mcp_feature_providers.h"
#include "features/mcp/state/mcp_outcome.h"

#include "core/state/notifier.h"

namespace tolvane {

struct MCPServersState {
    bool isLoading = false;
    std::vector<MCPServer> servers;
    std::optional<MCPFeatureFailure> failure;
    bool operator==(const MCPServersState&) const = default;
};

class MCPServersNotifier : public Notifier<MCPServersState> {
    Q_OBJECT
public:
    MCPServersNotifier(std::shared_ptr<MCPFeatureGateway> gateway, MCPCapabilityChanged capabilityChanged);

    QCoro::Task<void> load();
    QCoro::Task<std::optional<MCPFeatureFailure>> addServer(MCPServerDraft draft);
    QCoro::Task<std::optional<MCPFeatureFailure>> updateServer(MCPServerChange change);
    QCoro::Task<std::optional<MCPFeatureFailure>> removeServer(QString serverId, QByteArray dependencyImpactDigest,
        bool userConfirmedDependencyImpacts);
    QCoro::Task<MCPOutcome<int>> refreshTools(QString serverId);
    QCoro::Task<MCPOutcome<MCPInstallResult>> installServer(MCPServerInstallPlan plan,
        std::vector<MCPInstallSecretInput> secrets);
    QCoro::Task<MCPOutcome<MCPInstallResult>> upgradeServer(MCPServerUpgradePlan plan,
        std::vector<MCPInstallSecretInput> secrets);
    // True only when the node agent took the request; neither reloads nor announces anything.
    QCoro::Task<bool> cancelUpgrade(QString sessionId);

private:
    QCoro::Task<void> changed();
    // Runs one change; a change that went through reloads the list and announces it.
    template <class T>
    QCoro::Task<MCPOutcome<T>> changeAndReload(QCoro::Task<T> change, MCPFeatureFailure kind);

    std::shared_ptr<MCPFeatureGateway> gateway_;
    MCPCapabilityChanged capabilityChanged_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

extern const NotifierProvider<MCPServersNotifier> mcpServersProvider;

} // namespace tolvane
