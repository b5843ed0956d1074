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

QCoro::Task<llm::ListAvailableToolsResponse> ToolGrpcService::listAvailableTools(
    llm::ListAvailableToolsRequest request, Timeout timeout) const
{
    auto callTask = callChecked<llm::ListAvailableToolsRequest, llm::ListAvailableToolsResponse>(
        method("ListAvailableTools"), std::move(request), timeout);
    co_return co_await callTask;
}

} // namespace tolvane
