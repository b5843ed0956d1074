#include "features/mcp/import/standard_mcp_json.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tolvane {

namespace {

using Json = nlohmann::ordered_json;

QString fromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A text as it stands; anything else written as JSON ("3000", "true", "null", "[1,2]").
QString textForm(const Json& value)
{
    if (value.is_string())
        return fromUtf8(value.get<std::string>());
    return fromUtf8(value.dump());
}

// Only a text counts: null, or a number where a command was expected, is as good as absent.
std::optional<QString> textMember(const Json& server, const char* name)
{
    const auto found = server.find(name);
    if (found == server.end() || !found->is_string())
        return std::nullopt;
    return fromUtf8(found->get<std::string>());
}

QStringList parseStringList(const Json& server, const char* name)
{
    QStringList list;
    const auto found = server.find(name);
    if (found != server.end() && found->is_array()) {
        for (const Json& element : *found)
            list.append(textForm(element));
    }
    return list;
}

QList<QPair<QString, QString>> parseStringMap(const Json& server, const char* name)
{
    QList<QPair<QString, QString>> map;
    const auto found = server.find(name);
    if (found != server.end() && found->is_object()) {
        for (const auto& [key, value] : found->items())
            map.append({fromUtf8(key), textForm(value)});
    }
    return map;
}

} // namespace

std::optional<std::vector<ParsedMCPServer>> parseStandardMCPJson(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    const Json document = Json::parse(utf8.constBegin(), utf8.constEnd(), nullptr, false);
    if (document.is_discarded() || !document.is_object())
        return std::nullopt;
    const auto servers = document.find("mcpServers");
    if (servers == document.end() || !servers->is_object())
        return std::nullopt;

    std::vector<ParsedMCPServer> parsed;
    for (const auto& [name, server] : servers->items()) {
        if (!server.is_object())
            continue;
        const std::optional<QString> type = textMember(server, "type");
        const std::optional<QString> command = textMember(server, "command");
        const std::optional<QString> url = textMember(server, "url");
        ParsedMCPServer entry;
        entry.name = fromUtf8(name);
        std::optional<QString> endpoint;
        if (type == QLatin1String("sse")) {
            entry.transportType = QStringLiteral("sse");
            endpoint = url;
        } else if (command) {
            entry.transportType = QStringLiteral("stdio");
            endpoint = command;
        } else if (url) {
            entry.transportType = QStringLiteral("streamable_http");
            endpoint = url;
        }
        if (!endpoint || endpoint->isEmpty())
            continue;
        entry.endpoint = *endpoint;
        entry.args = parseStringList(server, "args");
        entry.env = parseStringMap(server, "env");
        entry.headers = parseStringMap(server, "headers");
        parsed.push_back(std::move(entry));
    }
    return parsed;
}

std::vector<MCPConfigValue> configValues(const QList<QPair<QString, QString>>& map)
{
    std::vector<MCPConfigValue> values;
    values.reserve(static_cast<size_t>(map.size()));
    for (const auto& [key, value] : map)
        values.push_back({key, value});
    std::stable_sort(values.begin(), values.end(),
        [](const MCPConfigValue& a, const MCPConfigValue& b) { return a.key < b.key; });
    return values;
}

} // namespace tolvane
