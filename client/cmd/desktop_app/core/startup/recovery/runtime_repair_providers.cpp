/*
 * Joins the single node agent supervisor with the given connection callbacks and returns them
 * behind the abstract gateway the controller uses.
 */
#include "core/startup/recovery/runtime_repair_providers.h"

#include "core/update/process/node_agent_supervisor.h"

namespace tolvane {

std::shared_ptr<RuntimeRepairGateway> productionRuntimeRepairGateway(
    LocalRuntimeRepairGateway::Connection connection)
{
    return std::make_shared<LocalRuntimeRepairGatewayAdapter>(
        LocalRuntimeRepairGateway(NodeAgentSupervisor::instance(), std::move(connection)));
}

}  // namespace tolvane
