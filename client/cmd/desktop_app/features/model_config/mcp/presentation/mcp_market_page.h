#pragma once

// The MCP market: entries matching a keyword, each installable through its reviewed plan when
// its manifest allows it, and the latest install records. An install prepares the plan, shows it
// in the market copy of the plan dialog and sends the typed secrets with it; the records are read
// again afterwards.
//
//   auto* page = new MCPMarketPage(scope);

#include "features/model_config/mcp/presentation/mcp_list_page.h"

#include "features/model_config/mcp/data/mcp_market_models.h"

#include <QCoro/QCoroTask>

class QLineEdit;

namespace tolvane {

class MCPInstallAuditsNotifier;
class MCPMarketNotifier;
class MCPServersNotifier;
class ProviderContainer;

class MCPMarketPage : public MCPListPage {
    Q_OBJECT
public:
    explicit MCPMarketPage(ProviderContainer& scope, QWidget* parent = nullptr);

    void reload();
    QCoro::Task<void> install(MCPMarketEntry entry);
    // `serverId` is the configured server that `entry` installed.
    QCoro::Task<void> upgrade(MCPMarketEntry entry, QString serverId);
    QCoro::Task<void> cancelUpgrade();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    // Loads, then shows the failure of the load, if any.
    QCoro::Task<void> loadMarket(QString keyword);
    QCoro::Task<void> loadAudits();

    MCPMarketNotifier& market_;
    MCPInstallAuditsNotifier& audits_;
    MCPServersNotifier& servers_;
    QLineEdit* search_;
    bool loaded_ = false;
    bool busy_ = false;
    // The upgrade in flight, by the node agent's session; empty when none.
    QString upgradingSession_;
};

QString auditOutcomeLabel(MCPInstallAuditOutcome outcome);

} // namespace tolvane
