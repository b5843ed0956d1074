#pragma once

// The configured MCP servers and their tools as the settings screens show them. Values of
// environment variables, headers and API keys never come back from the node agent, so the records
// keep no trace of them.

#include "brivanta/facade/llm/features.pb.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace tolvane {

struct MCPServer {
    QString serverId;
    QString name;
    // "stdio", "sse" or "streamable_http" as the settings page writes it; shown unchanged.
    QString transportType;
    // The command for stdio, the URL otherwise.
    QString endpoint;
    bool hasApiKey = false;
    QStringList args;
    bool isEnabled = false;
    int toolCount = 0;

    bool operator==(const MCPServer&) const = default;
};

struct MCPTool {
    QString toolId;
    QString serverId;
    QString serverName;
    QString name;
    QString description;
    // The tool's parameters described as text, passed through unchanged.
    QString parameters;
    bool isEnabled = false;
    std::optional<QDateTime> updatedAt;

    MCPTool copyWith(bool enabled) const;
    bool operator==(const MCPTool&) const = default;
};

MCPServer convertMcpServer(const brivanta::facade::llm::MCPServer& message);
MCPTool convertMcpTool(const brivanta::facade::llm::MCPTool& message);

} // namespace tolvane
