/*
 * Free functions over the one connector, without state of their own; the plug-in client getters
 * throw ChannelNotInitializedError until a first channel was made.
 */
#pragma once

// The connection module's shortcuts to NodeAgentConnector::instance().

#include "core/connection/recovery/node_agent_connector.h"

namespace tolvane {

QCoro::Task<void> initializeNodeAgent();
QCoro::Task<bool> reconnect();
bool isSameMachine();
bool isChannelAvailable();
NodeAgentServiceClient pluginManagementStatusClient();
NodeAgentServiceClient pluginManagementControlClient();
NodeAgentServiceClient pluginManagementMarketClient();

} // namespace tolvane
