/*
 * Turns the connector's Qt signals into notifier values: a signal replaces the notifier's state,
 * and a reconnect request goes straight to the connector, whose signals bring the progress back.
 */
#include "core/connection/recovery/connection_providers.h"

namespace tolvane {

ConnectionStatusNotifier::ConnectionStatusNotifier(NodeAgentConnector& connector)
{
    // Connected with this notifier as context: the subscription ends with it.
    connect(&connector, &NodeAgentConnector::connectionStatusChanged, this,
        [this](NodeAgentConnectionStatus status) { setState(AsyncValue<NodeAgentConnectionStatus>::data(status)); });
}

// Seeded with the current state, so a reader has a value before the first signal.
ConnectionNotifier::ConnectionNotifier(NodeAgentConnector& connector)
    : Notifier<NodeAgentConnectionState>(connector.state()), connector_(connector)
{
    connect(&connector, &NodeAgentConnector::connectionStateChanged, this,
        [this](const NodeAgentConnectionState& state) { setState(state); });
}

QCoro::Task<bool> ConnectionNotifier::reconnect()
{
    return connector_.reconnect();
}

} // namespace tolvane
