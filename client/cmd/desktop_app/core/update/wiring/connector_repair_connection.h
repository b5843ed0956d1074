#pragma once

#include "core/update/process/local_runtime_repair_gateway.h"

namespace tolvane {

// The repair gateway's view of the connection: the node-agent connector's state and reconnect.
LocalRuntimeRepairGateway::Connection connectorRepairConnection();

}  // namespace tolvane
