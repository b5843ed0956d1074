#pragma once

// The connector's state for views, through the provider container:
//
//   auto connected = ref.watch(isConnectedProvider);
//   ConnectionNotifier& connection = container.read(connectionNotifierProvider);
//   connection.state().status; co_await connection.reconnect();
//
// Tests override nodeAgentConnectorProvider with a connector of their own.

#include "core/connection/recovery/node_agent_connector.h"
#include "core/state/async_value.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "core/state/ref.h"

#include <QMetaObject>

namespace tolvane {

inline const Provider<NodeAgentConnector*> nodeAgentConnectorProvider{
    "nodeAgentConnectorProvider", [](Ref&) { return &NodeAgentConnector::instance(); }};

// The status stream: no value until the first state change after it is first read.
class ConnectionStatusNotifier : public Notifier<AsyncValue<NodeAgentConnectionStatus>> {
public:
    explicit ConnectionStatusNotifier(NodeAgentConnector& connector);
};

// The connector's state as a notifier value, followed through its state stream.
class ConnectionNotifier : public Notifier<NodeAgentConnectionState> {
public:
    explicit ConnectionNotifier(NodeAgentConnector& connector);
    QCoro::Task<bool> reconnect();

private:
    NodeAgentConnector& connector_;
};

inline const NotifierProvider<ConnectionStatusNotifier> connectionStatusProvider{"connectionStatusProvider",
    [](Ref& ref) { return std::make_unique<ConnectionStatusNotifier>(*ref.read(nodeAgentConnectorProvider)); },
    {&nodeAgentConnectorProvider}};

// True exactly for `connected` once the status stream has a value; until then the connector's
// current state decides.
inline const Provider<bool> isConnectedProvider{"isConnectedProvider",
    [](Ref& ref) {
        const auto& status = ref.watch(connectionStatusProvider);
        if (status.hasValue()) {
            return status.value() == NodeAgentConnectionStatus::connected;
        }
        return ref.read(nodeAgentConnectorProvider)->state().status == NodeAgentConnectionStatus::connected;
    },
    {&nodeAgentConnectorProvider, &connectionStatusProvider}};

// Computed when first read; it watches nothing, so it does not change by itself.
inline const Provider<bool> isChannelAvailableProvider{"isChannelAvailableProvider",
    [](Ref& ref) { return ref.read(nodeAgentConnectorProvider)->isChannelAvailable(); },
    {&nodeAgentConnectorProvider}};

inline const NotifierProvider<ConnectionNotifier> connectionNotifierProvider{"connectionNotifierProvider",
    [](Ref& ref) { return std::make_unique<ConnectionNotifier>(*ref.read(nodeAgentConnectorProvider)); },
    {&nodeAgentConnectorProvider}};

} // namespace tolvane
