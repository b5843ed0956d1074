#pragma once

// The MCP operations of the node agent's feature service in the app's terms. The notifiers hold
// one and never build requests themselves, so tests and the start-up gate can replace it whole.
//
//   std::shared_ptr<MCPFeatureGateway> gateway = ref.read(mcpFeatureGatewayProvider);
//   const MCPServerInstallPlan plan = co_await gateway->prepareMCPServerInstall(entry.marketId, {});

#include "features/mcp/data/mcp_key_values.h"
#include "features/mcp/data/mcp_market_models.h"
#include "features/mcp/data/mcp_server.h"

#include <QCoro/QCoroTask>

#include <optional>
#include <vector>

namespace tolvane {

struct MCPServerDraft {
    QString name;
    QString transportType;
    std::optional<QString> endpoint;
    std::optional<QString> apiKey;
    std::optional<QStringList> args;
    std::optional<std::vector<MCPConfigValue>> env;
    std::optional<std::vector<MCPConfigValue>> headers;
};

// Only the fields given are sent; an empty `args` clears the arguments.
struct MCPServerChange {
    QString serverId;
    std::optional<QString> name;
    std::optional<QString> transportType;
    std::optional<QString> endpoint;
    std::optional<QString> apiKey;
    std::optional<QStringList> args;
    std::optional<bool> isEnabled;
};

class MCPFeatureGateway {
public:
    virtual ~MCPFeatureGateway() = default;

    virtual QCoro::Task<std::vector<MCPServer>> listMCPServers() = 0;
    // The draft's secrets (API key, values) are wiped once the request is built.
    virtual QCoro::Task<MCPServer> addMCPServer(MCPServerDraft draft) = 0;
    virtual QCoro::Task<MCPServer> updateMCPServer(MCPServerChange change) = 0;
    // `dependencyImpactDigest` is the removal analysis' 32-byte digest for this server, unchanged.
    virtual QCoro::Task<void> removeMCPServer(QString serverId, QByteArray dependencyImpactDigest,
        bool userConfirmedDependencyImpacts) = 0;
    // The number of tools the node agent discovered.
    virtual QCoro::Task<int> refreshMCPTools(QString serverId) = 0;
    // The tools of every configured server.
    virtual QCoro::Task<std::vector<MCPTool>> listMCPTools() = 0;
    virtual QCoro::Task<void> setMCPToolEnabled(QString toolId, bool enabled) = 0;

    virtual QCoro::Task<MCPMarketEntriesResult> listMCPMarketEntries(QString keyword, int limit, int offset) = 0;
    virtual QCoro::Task<MCPServerInstallPlan> prepareMCPServerInstall(QString marketId,
        std::optional<QString> targetOs) = 0;
    virtual QCoro::Task<MCPInstallResult> installMCPServer(MCPServerInstallPlan plan,
        std::vector<MCPInstallSecretInput> secrets) = 0;
    virtual QCoro::Task<MCPServerUpgradePlan> prepareMCPServerUpgrade(QString marketId, QString serverId,
        std::optional<QString> targetOs) = 0;
    virtual QCoro::Task<MCPInstallResult> upgradeMCPServer(MCPServerUpgradePlan plan,
        std::vector<MCPInstallSecretInput> secrets) = 0;
    // Whether the node agent accepted to stop the upgrade; false once it has ended.
    virtual QCoro::Task<bool> cancelMCPServerUpgrade(QString sessionId) = 0;
    virtual QCoro::Task<MCPInstallAuditsResult> listMCPInstallAudits(int limit, int offset) = 0;
};

} // namespace tolvane
