/*
 * Asks the tool service for the unfiltered catalogue and returns its tools as a plain vector.
 */
#include "features/llm/data/tools/tool_catalog.h"

namespace tolvane {

llm::ListAvailableToolsRequest ToolCatalog::listRequest()
{
    llm::ListAvailableToolsRequest request;
    request.set_visible_only(false);
    return request;
}

QCoro::Task<std::vector<llm::ToolInfo>> ToolCatalog::listAvailableTools(const ToolGrpcService& tools)
{
    // The service is held by reference, so it must outlive the returned task.
    auto task = tools.listAvailableTools(listRequest());
    const auto response = co_await task;
    co_return std::vector<llm::ToolInfo>(response.tools().begin(), response.tools().end());
}

} // namespace tolvane
