#pragma once

// The change that the MCP server edit form sends: only what differs from the server as last read.
// Emptying the arguments is sent as an explicit clear, since an empty list alone does not reach
// the wire, and the reply is checked for it.

#include "brivanta/facade/llm/features.pb.h"

#include <QString>

#include <optional>

namespace tolvane {

namespace llm = brivanta::facade::llm;

struct McpServerForm {
    QString name;
    QString transportType;
    QString endpoint;
    // Empty when the user typed no new key.
    QString apiKey;
    // As typed: arguments separated by white space.
    QString arguments;
};

class McpServerUpdate {
public:
    static QStringList splitArguments(const QString& text);
    // Nothing when the form changes nothing.
    static std::optional<llm::UpdateMCPServerRequest> fromForm(const llm::MCPServer& current,
        const McpServerForm& form);
    static llm::UpdateMCPServerRequest enable(const llm::MCPServer& current, bool enabled);
    // Whether `updated` shows the change that `request` asked for, as far as the reply tells.
    static bool isApplied(const llm::UpdateMCPServerRequest& request, const llm::MCPServer& updated);
};

} // namespace tolvane
