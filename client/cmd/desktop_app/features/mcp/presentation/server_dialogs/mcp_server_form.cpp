/*
 * Turns the texts of the server dialog into what is sent: a draft for a new server, or a change
 * that sets only what differs from the server as opened. Both ways trim the name first and give
 * nothing when it is blank, and both pass the key and the arguments through the same helpers.
 */
#include "features/mcp/presentation/server_dialogs/mcp_server_form.h"

#include "features/llm/data/mcp/mcp_server_update.h"

#include "core/utils/typed_secret.h"

namespace tolvane {

namespace {

// Blank text becomes no value rather than an empty string.
std::optional<QString> unlessEmpty(const QString& text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional(trimmed);
}

} // namespace

std::optional<MCPServerDraft> mcpServerDraftFrom(const MCPServerFormValues& values)
{
    const QString name = values.name.trimmed();
    if (name.isEmpty())
        return std::nullopt;
    MCPServerDraft draft;
    draft.name = name;
    draft.transportType = values.transportType;
    draft.endpoint = unlessEmpty(values.endpoint);
    draft.apiKey = typedSecret(values.apiKey);
    const QStringList arguments = McpServerUpdate::splitArguments(values.arguments.trimmed());
    if (!arguments.isEmpty())
        draft.args = arguments;
    return draft;
}

std::optional<MCPServerChange> mcpServerChangeFrom(const MCPServer& server, const MCPServerFormValues& values)
{
    const QString name = values.name.trimmed();
    if (name.isEmpty())
        return std::nullopt;
    MCPServerChange change;
    change.serverId = server.serverId;
    if (name != server.name)
        change.name = name;
    if (values.transportType != server.transportType)
        change.transportType = values.transportType;
    const QString endpoint = values.endpoint.trimmed();
    // Unlike in a draft, an emptied endpoint is set as an empty string, so clearing it counts as a
    // change.
    if (endpoint != server.endpoint)
        change.endpoint = endpoint;
    change.apiKey = typedSecret(values.apiKey);
    const QStringList arguments = McpServerUpdate::splitArguments(values.arguments.trimmed());
    // Both lists are joined before comparing, so how the typed text was spaced does not matter.
    if (arguments.join(QLatin1Char(' ')) != server.args.join(QLatin1Char(' ')))
        change.args = arguments;
    return change;
}

} // namespace tolvane
