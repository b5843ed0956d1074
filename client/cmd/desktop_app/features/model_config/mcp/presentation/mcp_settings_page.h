#pragma once

// The configured MCP servers with their switch, tool count and tool refresh, and the tools of all
// servers with their own switches. Loads both lists when first shown.
//
//   auto* page = new MCPSettingsPage(scope);

#include "features/model_config/mcp/presentation/mcp_list_page.h"

#include <QCoro/QCoroTask>

namespace tolvane {

class MCPServersNotifier;
class MCPToolsNotifier;
class WebSearchCard;
class WebSearchConfigNotifier;
class ProviderContainer;

class MCPSettingsPage : public MCPListPage {
    Q_OBJECT
public:
    explicit MCPSettingsPage(ProviderContainer& scope, QWidget* parent = nullptr);

    void reload();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    // Loads both lists, then shows the failure of a load, if any.
    QCoro::Task<void> load();

    MCPServersNotifier& servers_;
    MCPToolsNotifier& tools_;
    WebSearchConfigNotifier& webSearchConfig_;
    // Kept across rebuilds, so that its queued saves keep their page.
    WebSearchCard* webSearch_;
    bool loaded_ = false;
};

} // namespace tolvane
