#pragma once

// The body of the connection status dialog: fetched when it opens and by its refresh action. A
// failed peer listing reads as LAN discovery unavailable; a failed status call hides the NAT and
// UPnP rows; the status is asked for only while the node agent is connected.

#include "features/lan_share/domain/network_status_info.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

class QPushButton;
class QVBoxLayout;

namespace tolvane {

class ProviderContainer;

// What the dialog reads of the node-agent connection at the moment of a fetch.
struct NodeAgentLinkFacts {
    bool connected = false;
    QString address;     // host:port
    bool hasChannel = false;
};

class NetworkStatusDialog : public QWidget {
    Q_OBJECT
public:
    NetworkStatusDialog(ProviderContainer& scope, std::function<NodeAgentLinkFacts()> link, QWidget* parent = nullptr);

    QCoro::Task<void> fetchStatus();
    bool loading() const { return loading_; }

signals:
    void loadingChanged(bool loading);

private:
    void render();

    ProviderContainer& scope_;
    std::function<NodeAgentLinkFacts()> link_;
    QVBoxLayout* column_ = nullptr;
    bool loading_ = true;
    std::optional<QString> failure_;
    NodeAgentLinkFacts facts_;
    int onlinePeers_ = 0;
    int allPeers_ = 0;
    bool discoveryAvailable_ = false;
    std::optional<NetworkStatusInfo> status_;
};

} // namespace tolvane
