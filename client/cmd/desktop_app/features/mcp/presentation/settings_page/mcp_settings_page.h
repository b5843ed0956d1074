#pragma once

// The MCP centre of the settings: tabs for the configured servers, for their tools with the web
// search card, and (with the experimental features) for the market. Loads the lists when it
// opens; the lists live in their holders, so reopening shows the last ones at once.
//
//   auto* page = new MCPSettingsPage(scope, experimentalFeatures);

#include "features/mcp/data/mcp_feature_failure.h"
#include "features/mcp/data/mcp_server.h"
#include "features/mcp/presentation/views/mcp_server_card.h"

#include "core/widgets/input/switch_setting_tile.h"
#include "core/widgets/layout/keyed_widgets.h"

#include "core/state/subscription.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class QStackedWidget;
class QTabBar;
class QVBoxLayout;

namespace tolvane {

class MCPCard;
class MCPMarketPage;
class MCPServersNotifier;
class MCPToolsNotifier;
class ProviderContainer;
class WebSearchCard;
class WebSearchConfigNotifier;

class MCPSettingsPage : public QWidget {
    Q_OBJECT
public:
    explicit MCPSettingsPage(ProviderContainer& scope, bool showMarket = false, QWidget* parent = nullptr);

    QTabBar* tabBar() const { return tabs_; }
    // Starts every load the page shows, without waiting.
    void refresh();
    void showAddServerDialog();
    void showEditServerDialog(const MCPServer& server);
    QCoro::Task<void> refreshServerTools(QString serverId);
    QCoro::Task<void> removeServerWithDependencyImpact(MCPServer server);

private:
    void selectTab(int index);
    void buildServers();
    void buildTools();
    // Bring the rows to the lists, each kept by its server or tool.
    void showServers();
    void showTools();
    MCPServerCard* makeServerCard(const MCPServer& server);
    SwitchSettingTile* makeToolRow(const MCPTool& tool);
    static void setToolRow(SwitchSettingTile* row, const MCPTool& tool);
    void publish(const std::optional<MCPFeatureFailure>& failure);
    void handleServerAction(const MCPServer& server, const QString& action);

    ProviderContainer& scope_;
    const bool showMarket_;
    MCPServersNotifier& servers_;
    MCPToolsNotifier& tools_;
    WebSearchConfigNotifier& webSearchConfig_;
    int tabIndex_ = 0;
    QTabBar* tabs_;
    QStackedWidget* stack_;
    KeyedWidgets<MCPServer, MCPServerCard> serverRows_;
    KeyedWidgets<MCPTool, SwitchSettingTile> toolRows_;
    QVBoxLayout* serverColumn_ = nullptr;
    QVBoxLayout* serverCards_ = nullptr;
    QVBoxLayout* toolColumn_ = nullptr;
    MCPCard* toolCard_ = nullptr;
    WebSearchCard* webSearch_ = nullptr;
    MCPMarketPage* market_ = nullptr;
    QWidget* floatingActions_ = nullptr;
};

} // namespace tolvane
