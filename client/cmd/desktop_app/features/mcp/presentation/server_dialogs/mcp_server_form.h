#pragma once

// What the MCP server dialogs send: a new server from the add form, and from the edit form only
// the values that differ from the server as it was opened.
//
//   if (auto draft = mcpServerDraftFrom(values)) co_await servers.addServer(std::move(*draft));

#include "features/mcp/data/mcp_feature_gateway.h"

#include <optional>

namespace tolvane {

struct MCPServerFormValues {
    QString name;
    QString transportType;
    // The command for stdio, the URL otherwise.
    QString endpoint;
    // As typed, separated by white space.
    QString arguments;
    QString apiKey;
};

// None when the name is blank. Arguments are sent whatever the transport, as typed.
std::optional<MCPServerDraft> mcpServerDraftFrom(const MCPServerFormValues& values);
// None when the name is blank; otherwise the server id and the changed values only. A key is sent
// only when typed; a change of spacing alone in the arguments is no change.
std::optional<MCPServerChange> mcpServerChangeFrom(const MCPServer& server, const MCPServerFormValues& values);

} // namespace tolvane
