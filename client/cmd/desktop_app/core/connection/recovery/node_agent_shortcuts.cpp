/*
 * Forwards to the process-wide connector, so callers need not name the singleton. The two
 * coroutine shortcuts return the connector's task as it is, without co_await, so they add no
 * coroutine of their own and failures reach the awaiting caller unchanged.
 */
#include "core/connection/recovery/node_agent_shortcuts.h"

namespace tolvane {

QCoro::Task<void> initializeNodeAgent()
{
    return NodeAgentConnector::instance().initialize();
}

QCoro::Task<bool> reconnect()
{
    return NodeAgentConnector::instance().reconnect();
}

bool isSameMachine()
{
    return NodeAgentConnector::instance().isSameMachine();
}

bool isChannelAvailable()
{
    return NodeAgentConnector::instance().isChannelAvailable();
}

NodeAgentServiceClient pluginManagementStatusClient()
{
    return NodeAgentConnector::instance().pluginManagementStatusClient();
}

NodeAgentServiceClient pluginManagementControlClient()
{
    return NodeAgentConnector::instance().pluginManagementControlClient();
}

NodeAgentServiceClient pluginManagementMarketClient()
{
    return NodeAgentConnector::instance().pluginManagementMarketClient();
}

} // namespace tolvane
