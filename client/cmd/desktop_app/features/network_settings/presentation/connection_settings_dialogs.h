#pragma once

// The connection status dialog of the network section: the node agent's connection, LAN discovery
// and, while connected, NAT, relay and UPnP. Read only; a click beside it closes it.
//
//   ConnectionSettingsDialogs::showNetworkStatus(this, scope);

#include <QCoro/QCoroTask>

class QWidget;

namespace tolvane {

class ProviderContainer;

class ConnectionSettingsDialogs {
public:
    static void showNetworkStatus(QWidget* parent, ProviderContainer& scope);
};

} // namespace tolvane
