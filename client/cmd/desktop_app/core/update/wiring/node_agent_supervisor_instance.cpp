// The process-wide supervisor: this process's component paths and the production readiness wait.

#include "core/update/process/node_agent_supervisor.h"

#include "core/update/wiring/production_readiness_wait.h"

namespace tolvane {

NodeAgentSupervisor& NodeAgentSupervisor::instance()
{
    static NodeAgentSupervisor supervisor(ComponentPaths::current(), Options{waitForLocalNodeAgent, {}});
    return supervisor;
}

}  // namespace tolvane
