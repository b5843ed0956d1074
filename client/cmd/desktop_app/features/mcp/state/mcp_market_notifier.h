#pragma once

// The MCP market page's listing (at most 100 entries from the start) with the plan steps. A
// listing that works but reports a failed synchronisation keeps its entries and also reports
// `syncMarket`; the node agent's error text is neither kept nor shown. A failed listing keeps the
// previous entries under the new keyword. Installing, upgrading and cancelling belong to
// MCPServersNotifier.

#include "features/mcp/state/mcp_feature_providers.h"
#include "features/mcp/state/mcp_outcome.h"

#include "core/state/notifier.h"

namespace tolvane {

struct MCPMarketState {
    bool isLoading = false;
    std::vector<MCPMarketEntry> entries;
    int total = 0;
    QString targetOs;
    QString keyword;
    std::optional<QDateTime> lastSyncedAt;
    std::optional<MCPFeatureFailure> failure;
    bool operator==(const MCPMarketState&) const = default;
};

class MCPMarketNotifier : public Notifier<MCPMarketState> {
    Q_OBJECT
public:
    static constexpr int kEntryLimit = 100;

    explicit MCPMarketNotifier(std::shared_ptr<MCPFeatureGateway> gateway);

    QCoro::Task<void> load(QString keyword = {});
    QCoro::Task<MCPOutcome<MCPServerInstallPlan>> prepareInstall(MCPMarketEntry entry);
    // `serverId` is the configured server installed from `entry`.
    QCoro::Task<MCPOutcome<MCPServerUpgradePlan>> prepareUpgrade(MCPMarketEntry entry, QString serverId);

private:
    std::shared_ptr<MCPFeatureGateway> gateway_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

extern const NotifierProvider<MCPMarketNotifier> mcpMarketProvider;

} // namespace tolvane
