#pragma once

// The page on which the user authenticates for an MCP server's request. The address comes from
// the server through the model's run, so only a well-formed http or https address is offered;
// it is then opened through FileUtilsService::openUrl like every outside address.

#include "brivanta/facade/llm/chat.pb.h"

#include <QUrl>

#include <optional>

namespace tolvane {

namespace llm = brivanta::facade::llm;

std::optional<QUrl> mcpAuthenticationUrl(const llm::MCPElicitationContext& context);

} // namespace tolvane
