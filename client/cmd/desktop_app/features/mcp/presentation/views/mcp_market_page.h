#pragma once

// The experimental MCP market tab: the entries of the node agent's market cache matching the
// submitted search, the latest install records, and per entry the reviewed install, the upgrade of
// what it installed and the cancellation of a running upgrade. Typing does not search; submitting,
// clearing or refreshing does. Messages go to the app's feedback.
//
//   auto* page = new MCPMarketPage(scope);

#include "features/mcp/presentation/views/mcp_market_card.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <map>
#include <optional>
#include <set>

class QLabel;
class QLineEdit;
class QToolButton;
class QVBoxLayout;

namespace tolvane {

class AppFeedbackNotifier;
class ButtonBusyIcon;
class MCPInstallAuditsNotifier;
class MCPMarketNotifier;
class MCPServersNotifier;
class ProviderContainer;

class MCPMarketPage : public QWidget {
    Q_OBJECT
public:
    explicit MCPMarketPage(ProviderContainer& scope, QWidget* parent = nullptr);

    QLineEdit* searchField() const { return search_; }
    // Loads the market for the trimmed search text, and the install records.
    void load();

    QCoro::Task<void> prepareAndInstall(MCPMarketEntry entry);
    // `serverId` is the configured server `entry` installed.
    QCoro::Task<void> prepareAndUpgrade(MCPMarketEntry entry, QString serverId);
    QCoro::Task<void> cancelUpgrade(QString marketId);

private:
    void rebuild();
    // Built when its place scrolls into view.
    QWidget* card(const MCPMarketEntry& entry, const std::optional<QString>& installed);
    void setFlow(const QString& marketId, MCPMarketCardFlow flow);

    MCPMarketNotifier& market_;
    MCPInstallAuditsNotifier& audits_;
    MCPServersNotifier& servers_;
    AppFeedbackNotifier& feedback_;
    QLabel* count_;
    QToolButton* refresh_;
    ButtonBusyIcon* refreshBusy_;
    QLineEdit* search_;
    QVBoxLayout* body_;
    // Survives the rebuilds that every state change brings, by market id.
    std::map<QString, MCPMarketCardFlow> flows_;
    // Market ids whose cards have been built once.
    std::set<QString> builtCards_;
};

} // namespace tolvane
