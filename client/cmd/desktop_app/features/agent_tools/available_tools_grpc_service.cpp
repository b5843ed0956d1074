#include "features/agent_tools/available_tools_grpc_service.h"

#include "features/llm/data/common/connection_check.h"

#include "features/llm/data/tools/tool_catalog.h"

#include "core/connection/recovery/node_agent_connector.h"

namespace tolvane {

AvailableToolsGrpcService& AvailableToolsGrpcService::instance()
{
    static AvailableToolsGrpcService service(NodeAgentConnector::instance());
    return service;
}

AvailableToolsGrpcService::AvailableToolsGrpcService(const ChannelProvider& channels)
    : channels_(channels), service_(channels)
{
}

QCoro::Task<QList<ToolInfo>> AvailableToolsGrpcService::listAvailableTools()
{
    requireNodeAgentConnection(channels_);
    auto listing = ToolCatalog::listAvailableTools(service_);
    const auto tools = co_await listing;
    QList<ToolInfo> result;
    result.reserve(static_cast<qsizetype>(tools.size()));
    for (const auto& tool : tools)
        result.append(convertToolInfo(tool));
    co_return result;
}

} // namespace tolvane
