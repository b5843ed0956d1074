#pragma once

#include "features/agent_tools/tool_info.h"

#include <QCoro/QCoroTask>
#include <QList>

namespace tolvane {

// Where the tools holder gets its list; AvailableToolsGrpcService is the real one.
class AvailableToolsGateway {
public:
    virtual ~AvailableToolsGateway() = default;
    // Every tool, hidden ones too, in the node agent's order.
    virtual QCoro::Task<QList<ToolInfo>> listAvailableTools() = 0;
};

} // namespace tolvane
