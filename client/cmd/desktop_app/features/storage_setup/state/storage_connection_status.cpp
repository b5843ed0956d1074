#include "features/storage_setup/state/storage_connection_status.h"

#include "core/connection/recovery/connection_providers.h"
#include "core/state/ref.h"

#include <QPointer>

namespace tolvane {

namespace {

NodeAgentConnectionStatus currentStatus(const ConnectionStatusNotifier& stream, const NodeAgentConnector& connector)
{
    const AsyncValue<NodeAgentConnectionStatus>& value = stream.state();
    if (value.hasValue() && !value.hasError()) {
        return value.value();
    }
    return connector.state().status;
}

}  // namespace

const NotifierProvider<StorageConnectionStatusNotifier> storageConnectionStatusProvider{
    "storageConnectionStatusProvider",
    [](Ref& ref) {
        ConnectionStatusNotifier& stream = ref.read(connectionStatusProvider);
        NodeAgentConnector* connector = ref.read(nodeAgentConnectorProvider);
        auto notifier = std::make_unique<StorageConnectionStatusNotifier>(currentStatus(stream, *connector));
        StorageConnectionStatusNotifier* raw = notifier.get();
        QObject::connect(&stream, &NotifierBase::changed, raw,
                         [raw, &stream, connector] { raw->setStatus(currentStatus(stream, *connector)); });
        QObject::connect(connector, &NodeAgentConnector::connectionStatusChanged, raw,
                         [raw, &stream, connector] { raw->setStatus(currentStatus(stream, *connector)); });
        return notifier;
    },
    {&connectionStatusProvider, &nodeAgentConnectorProvider}};

}  // namespace tolvane
