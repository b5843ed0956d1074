#pragma once

// A server read from the standard MCP configuration JSON:
//
//   {"mcpServers": {"files": {"command": "npx", "args": ["-y", "some-mcp"], "env": {"ROOT": "/tmp"}}}}
//
// "type": "sse" takes the "url"; otherwise a "command" makes a stdio server and a "url" a
// streamable HTTP one. Servers without an endpoint are left out.

#include "features/mcp/data/mcp_key_values.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace tolvane {

struct ParsedMCPServer {
    QString name;  // the member name as written
    QString transportType;
    QString endpoint;
    QStringList args;
    // In document order; configValues() sorts them.
    QList<QPair<QString, QString>> env;
    QList<QPair<QString, QString>> headers;
    bool operator==(const ParsedMCPServer&) const = default;
};

// Nothing when the text is no JSON object with an "mcpServers" object; the servers kept, in
// document order, otherwise.
std::optional<std::vector<ParsedMCPServer>> parseStandardMCPJson(const QString& text);

// Sorted by key in UTF-16 code units, as the node agent expects them.
std::vector<MCPConfigValue> configValues(const QList<QPair<QString, QString>>& map);

} // namespace tolvane
