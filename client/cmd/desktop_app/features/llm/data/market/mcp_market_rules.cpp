/*
 * Decides what the market view can offer for an entry and how a plan's details read.
 * Installability depends on the manifest alone, while the installed server is found by matching
 * audit records against the servers configured now. The functions keep no state and work only on
 * the replies passed in.
 */
#include "features/llm/data/market/mcp_market_rules.h"

#include <algorithm>

namespace tolvane {

bool McpMarketRules::isActionable(const llm::MCPMarketInstallManifest& manifest)
{
    switch (manifest.transport_type()) {
    case llm::MCP_MARKET_TRANSPORT_TYPE_STDIO:
    case llm::MCP_MARKET_TRANSPORT_TYPE_SSE:
    case llm::MCP_MARKET_TRANSPORT_TYPE_STREAMABLE_HTTP:
        break;
    // An unspecified transport, or a value this app does not know, makes the entry not
    // installable.
    default:
        return false;
    }
    // The general template is enough by itself; otherwise one filled system template will do. A
    // manifest with only a Linux template passes on every system, since the running system is not
    // consulted.
    if (!manifest.endpoint_template().empty())
        return true;
    return (manifest.has_darwin_template() && !manifest.darwin_template().endpoint_template().empty())
        || (manifest.has_linux_template() && !manifest.linux_template().endpoint_template().empty())
        || (manifest.has_windows_template() && !manifest.windows_template().endpoint_template().empty());
}

bool McpMarketRules::hasInstallManifest(const llm::MCPMarketEntry& entry)
{
    return entry.has_install_manifest() && isActionable(entry.install_manifest());
}

std::optional<std::string> McpMarketRules::installedServerId(const llm::MCPMarketEntry& entry,
    const llm::ListMCPInstallAuditsResponse& audits, const llm::ListMCPServersResponse& servers)
{
    // An audit record outlives its server, so a successful install alone does not prove that the
    // server is still there.
    const auto configured = [&servers](const std::string& serverId) {
        return std::any_of(servers.servers().begin(), servers.servers().end(),
            [&serverId](const llm::MCPServer& server) { return server.server_id() == serverId; });
    };
    // An unfit record is skipped and does not end the search: with failed s1, succeeded but
    // removed s2, and idempotent s3 still configured, the result is s3.
    for (const auto& record : audits.records()) {
        if (record.market_id() != entry.market_id())
            continue;
        const bool installed = record.outcome() == llm::MCP_INSTALL_AUDIT_OUTCOME_SUCCEEDED
            || record.outcome() == llm::MCP_INSTALL_AUDIT_OUTCOME_IDEMPOTENT;
        if (installed && !record.server_id().empty() && configured(record.server_id()))
            return record.server_id();
    }
    return std::nullopt;
}

QString McpMarketRules::transportName(llm::MCPMarketTransportType type)
{
    switch (type) {
    case llm::MCP_MARKET_TRANSPORT_TYPE_STDIO:
        return QStringLiteral("stdio");
    case llm::MCP_MARKET_TRANSPORT_TYPE_SSE:
        return QStringLiteral("sse");
    case llm::MCP_MARKET_TRANSPORT_TYPE_STREAMABLE_HTTP:
        return QStringLiteral("streamable_http");
    // Covers the same three transports as isActionable, so an actionable manifest has a name here.
    default:
        return {};
    }
}

std::optional<QString> McpMarketRules::dependencyDownload(const llm::MCPInstallDependencyPreview& preview,
    const QString& managerLabel, const QString& runtimeLabel)
{
    if (!preview.may_download_packages())
        return std::nullopt;
    // A version without a package name is ignored.
    if (preview.package_name().empty())
        return runtimeLabel;
    QString package = QString::fromStdString(preview.package_name());
    if (!preview.package_version().empty())
        package += QLatin1Char('@') + QString::fromStdString(preview.package_version());
    return managerLabel.isEmpty() ? package : managerLabel + QLatin1Char(' ') + package;
}

bool McpMarketRules::listsNetworkHosts(const llm::MCPInstallPermissionPreview& permissions)
{
    // An unspecified or unknown access value also lists the hosts; only the explicit unrestricted
    // value hides them.
    return permissions.network_access() != llm::MCP_INSTALL_NETWORK_ACCESS_UNRESTRICTED;
}

} // namespace tolvane
