/*
 * Turns a tool's protobuf message into the plain record, reading both strings as UTF-8.
 */
#include "features/agent_tools/tool_info.h"

namespace tolvane {

ToolInfo convertToolInfo(const brivanta::facade::llm::ToolInfo& message)
{
    return {QString::fromStdString(message.name()), QString::fromStdString(message.description())};
}

} // namespace tolvane
