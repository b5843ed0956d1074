#include "features/mcp/data/mcp_server.h"

#include "core/services/wire_text_list.h"

#include "features/llm/data/common/wire_time.h"

namespace tolvane {

MCPTool MCPTool::copyWith(bool enabled) const
{
    MCPTool next = *this;
    next.isEnabled = enabled;
    return next;
}

MCPServer convertMcpServer(const brivanta::facade::llm::MCPServer& message)
{
    MCPServer server;
    server.serverId = QString::fromStdString(message.server_id());
    server.name = QString::fromStdString(message.name());
    server.transportType = QString::fromStdString(message.transport_type());
    server.endpoint = QString::fromStdString(message.endpoint());
    server.hasApiKey = message.has_api_key();
    server.args = wireTextList(message.args());
    server.isEnabled = message.is_enabled();
    server.toolCount = message.tool_count();
    return server;
}

MCPTool convertMcpTool(const brivanta::facade::llm::MCPTool& message)
{
    MCPTool tool;
    tool.toolId = QString::fromStdString(message.tool_id());
    tool.serverId = QString::fromStdString(message.server_id());
    tool.serverName = QString::fromStdString(message.server_name());
    tool.name = QString::fromStdString(message.name());
    tool.description = QString::fromStdString(message.description());
    tool.parameters = QString::fromStdString(message.parameters());
    tool.isEnabled = message.is_enabled();
    tool.updatedAt = localTimeOf(message.has_updated_at(), message.updated_at());
    return tool;
}

} // namespace tolvane
