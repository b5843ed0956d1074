#pragma once

// The node-agent connection status as the storage status follows it: the status stream's value
// once it has one, until then (or after the stream failed) the connector's current status.
// Tests override storageConnectionStatusProvider with a notifier they set themselves.

#include "core/connection/recovery/node_agent_connection_state.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"

namespace tolvane {

class StorageConnectionStatusNotifier : public Notifier<NodeAgentConnectionStatus> {
public:
    using Notifier<NodeAgentConnectionStatus>::Notifier;
    void setStatus(NodeAgentConnectionStatus status) { setState(status); }
};

extern const NotifierProvider<StorageConnectionStatusNotifier> storageConnectionStatusProvider;

}  // namespace tolvane
