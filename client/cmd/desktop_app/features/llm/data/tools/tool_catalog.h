#pragma once

// The catalogue of tools that agents may use, as the model and tool settings read it: always the
// whole catalogue (hidden tools and every category), filtered by the app itself.

#include "features/llm/data/tools/tool_grpc_service.h"

#include "brivanta/facade/llm/tools.pb.h"

#include <QCoro/QCoroTask>

#include <vector>

namespace tolvane {

namespace llm = brivanta::facade::llm;

class ToolCatalog {
public:
    // No category filter and `visibleOnly` false.
    static llm::ListAvailableToolsRequest listRequest();
    // With the default deadline; a refused reply throws its public failure.
    static QCoro::Task<std::vector<llm::ToolInfo>> listAvailableTools(const ToolGrpcService& tools);
};

} // namespace tolvane
