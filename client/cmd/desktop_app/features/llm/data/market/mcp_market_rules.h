#pragma once

// How the app reads the MCP market: which entries it can install, which are installed already,
// and what a plan shows about the downloads it makes.

#include "brivanta/facade/llm/features.pb.h"

#include <QString>

#include <optional>
#include <string>

namespace tolvane {

namespace llm = brivanta::facade::llm;

class McpMarketRules {
public:
    // A known transport and a start command or URL for at least one system.
    static bool isActionable(const llm::MCPMarketInstallManifest& manifest);
    // Only such entries offer install or upgrade; the others are shown as incomplete.
    static bool hasInstallManifest(const llm::MCPMarketEntry& entry);

    // The server that `entry` installed, by the first audit record on the one fetched page whose
    // market id is the entry's, whose outcome left the server installed and whose server is still
    // configured; nothing when the entry is to be installed.
    static std::optional<std::string> installedServerId(const llm::MCPMarketEntry& entry,
        const llm::ListMCPInstallAuditsResponse& audits, const llm::ListMCPServersResponse& servers);

    // "stdio", "sse" or "streamable_http"; empty for a transport the app does not know.
    static QString transportName(llm::MCPMarketTransportType type);

    // The dependency download a plan shows: the package manager, then "name@version" (or the name
    // alone without a version, or the runtime alone without a name). Nothing when the plan
    // downloads no packages. `managerLabel` and `runtimeLabel` are the caller's display names.
    static std::optional<QString> dependencyDownload(const llm::MCPInstallDependencyPreview& preview,
        const QString& managerLabel, const QString& runtimeLabel);

    // Hosts are listed unless the server may reach any host.
    static bool listsNetworkHosts(const llm::MCPInstallPermissionPreview& permissions);
};

} // namespace tolvane
