#pragma once

// The details of a market entry: the node agent's description, version, download size,
// publisher, tags, readme, dependencies and changelog, loaded when the dialog opens and dropped
// when it closes. "关闭" and one primary action chosen like the card's (install, update or
// uninstall), which closes the dialog first.
//
//   openMarketPluginDetailsDialog(tab, entry, [=] { load(entry.info.pluginId); }, {install, uninstall, update});

#include "features/plugins/domain/market_plugin_details.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <cstdint>
#include <functional>

class QVBoxLayout;

namespace tolvane {

class ResponsiveDialog;

using MarketPluginDetailsLoader = std::function<QCoro::Task<MarketPluginDetails>()>;

struct MarketPluginActions {
    std::function<void()> onInstall;
    std::function<void()> onUninstall;
    std::function<void()> onUpdate;
};

// The body: a spinner, the failure with its retry, the identity mismatch, or the details.
class MarketPluginDetailsBody : public QWidget {
    Q_OBJECT
public:
    MarketPluginDetailsBody(MarketPlugin entry, MarketPluginDetailsLoader load, QWidget* parent = nullptr);

    bool isLoading() const { return loading_; }
    // The text of the failure or identity views, empty otherwise.
    QString notice() const { return notice_; }
    void reload();

signals:
    void bodyChanged();

private:
    void setBody(QWidget* body);
    QWidget* detailsView(const MarketPluginDetails& details);

    MarketPlugin entry_;
    MarketPluginDetailsLoader load_;
    QVBoxLayout* column_;
    QWidget* body_ = nullptr;
    bool loading_ = false;
    QString notice_;
    std::uint64_t generation_ = 0;
};

ResponsiveDialog* openMarketPluginDetailsDialog(QWidget* parent, MarketPlugin entry, MarketPluginDetailsLoader load,
    MarketPluginActions actions);

} // namespace tolvane
