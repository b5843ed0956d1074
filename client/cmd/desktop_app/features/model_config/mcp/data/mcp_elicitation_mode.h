#pragma once

// How an MCP server asks the user during a run; the chat run engine maps the wire value.

namespace tolvane {

enum class MCPElicitationMode { unspecified, form, urlAuthentication };

constexpr MCPElicitationMode mcpElicitationModeFromWire(int value)
{
    switch (value) {
    case 1: return MCPElicitationMode::form;
    case 2: return MCPElicitationMode::urlAuthentication;
    default: return MCPElicitationMode::unspecified;
    }
}

} // namespace tolvane
