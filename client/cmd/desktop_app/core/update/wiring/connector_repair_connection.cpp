/*
 * Connects the repair gateway to the one NodeAgentConnector; both callbacks fetch the instance
 * when called, so each check reads the status of that moment.
 */
#include "core/update/wiring/connector_repair_connection.h"

#include "core/connection/recovery/node_agent_connector.h"

namespace tolvane {

LocalRuntimeRepairGateway::Connection connectorRepairConnection()
{
    return {
        .isConnected =
            [] { return NodeAgentConnector::instance().state().status == NodeAgentConnectionStatus::connected; },
        .reconnect = [] { return NodeAgentConnector::instance().reconnect(); },
    };
}

}  // namespace tolvane
