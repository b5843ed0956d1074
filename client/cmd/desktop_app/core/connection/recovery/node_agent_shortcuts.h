#pragma once

// The connection module's shortcuts to NodeAgentConnector::instance().

#include "core/connection/recovery/node_agent_connector.h"

namespace tolvane {

QCoro::Task<void> initializeNodeAgent();
QCoro::Task<bool> reconnect();
bool isSameMachine();
std::shared_ptr<LocalClientChannel> nodeAgentChannel();
bool isChannelAvailable();
NodeAgentServiceClient pluginManagementStatusClient();
NodeAgentServiceClient pluginManagementControlClient();
NodeAgentServiceClient pluginManagementMarketClient();

} // namespace tolvane
