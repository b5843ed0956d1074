#pragma once

#include "core/update/process/node_agent_supervisor.h"

namespace tolvane {

// The supervisor's readiness wait in production: the connection's waitForLocalReadiness with
// its same-machine health proof on a temporary channel.
QCoro::Task<void> waitForLocalNodeAgent(const ComponentPaths& paths, NodeProcessRecordReader readRecord,
                                        NodeProcessLivenessTest isAlive, std::chrono::milliseconds timeout);

}  // namespace tolvane
