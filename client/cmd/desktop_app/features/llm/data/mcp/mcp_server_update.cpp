/*
 * Builds partial update requests and judges the server's reply against them. fromForm sets a field
 * only where the form differs from the server as last read, enable makes the on/off request
 * without a form, and isApplied takes either request together with the server that came back.
 * Nothing here sends a request or keeps state.
 */
#include "features/llm/data/mcp/mcp_server_update.h"

#include "core/services/wire_text_list.h"
#include "core/utils/typed_secret.h"

#include <QRegularExpression>

namespace tolvane {

namespace {

QStringList argumentsOf(const llm::MCPServer& server)
{
    return wireTextList(server.args());
}

} // namespace

QStringList McpServerUpdate::splitArguments(const QString& text)
{
    // Quotes have no special meaning: `--name "a b"` splits into three arguments. Blank text gives
    // an empty list, because empty parts are skipped.
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
    return text.split(whiteSpace, Qt::SkipEmptyParts);
}

std::optional<llm::UpdateMCPServerRequest> McpServerUpdate::fromForm(const llm::MCPServer& current,
    const McpServerForm& form)
{
    llm::UpdateMCPServerRequest request;
    bool changed = false;
    const QString name = form.name.trimmed();
    if (name != QString::fromStdString(current.name())) {
        request.set_name(name.toStdString());
        changed = true;
    }
    if (form.transportType != QString::fromStdString(current.transport_type())) {
        request.set_transport_type(form.transportType.toStdString());
        changed = true;
    }
    const QString endpoint = form.endpoint.trimmed();
    if (endpoint != QString::fromStdString(current.endpoint())) {
        request.set_endpoint(endpoint.toStdString());
        changed = true;
    }
    // The typed key is not compared with a stored one, so any key that typedSecret yields counts
    // as a change.
    if (const std::optional<QString> apiKey = typedSecret(form.apiKey)) {
        request.set_api_key(apiKey->toStdString());
        changed = true;
    }
    const QStringList arguments = splitArguments(form.arguments);
    const QStringList currentArguments = argumentsOf(current);
    // Comparing joined text keeps a stored argument with an inner space, such as "a b", from
    // counting as changed when the form holds the same words.
    if (arguments.join(QLatin1Char(' ')) != currentArguments.join(QLatin1Char(' '))) {
        for (const QString& argument : arguments)
            request.add_args(argument.toStdString());
        request.set_should_clear_args(arguments.isEmpty());
        changed = true;
    }
    if (!changed)
        return std::nullopt;
    request.set_server_id(current.server_id());
    return request;
}

llm::UpdateMCPServerRequest McpServerUpdate::enable(const llm::MCPServer& current, bool enabled)
{
    llm::UpdateMCPServerRequest request;
    request.set_server_id(current.server_id());
    request.set_is_enabled(enabled);
    return request;
}

bool McpServerUpdate::isApplied(const llm::UpdateMCPServerRequest& request, const llm::MCPServer& updated)
{
    // Only a requested clear and the enabled flag are compared; a differing name, endpoint or
    // non-empty argument list still returns true.
    if (request.should_clear_args() && updated.args_size() > 0)
        return false;
    if (request.has_is_enabled() && updated.is_enabled() != request.is_enabled())
        return false;
    return true;
}

} // namespace tolvane
