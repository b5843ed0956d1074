/*
 * Defines the tool service's shared instance and the bodies of its calls, which a macro generates
 * from the row list in the header.
 */
#include "features/llm/data/tools/tool_grpc_service.h"

#include "core/connection/recovery/node_agent_connector.h"

namespace tolvane {

namespace {

std::string method(const char* name)
{
    return std::string("/brivanta.facade.llm.ToolService/") + name;
}

} // namespace

ToolGrpcService& ToolGrpcService::instance()
{
    static ToolGrpcService service(NodeAgentConnector::instance());
    return service;
}

#define TOLVANE_DEFINE_TOOL_CALL(...) TOLVANE_LLM_DEFINE_CALL(ToolGrpcService, method, __VA_ARGS__)
// The same rows declare the methods in the class, so a new row yields both declaration and
// definition.
TOLVANE_TOOL_CALLS(TOLVANE_DEFINE_TOOL_CALL)
#undef TOLVANE_DEFINE_TOOL_CALL

} // namespace tolvane
