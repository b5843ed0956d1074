#pragma once

// The requests of the MCP market, its install and upgrade plans and the install audits, with the
// values that the app fixes (page sizes, approval) and the plan values it sends back unchanged.

#include "brivanta/facade/llm/features.pb.h"

#include <QString>

#include <string>
#include <vector>

namespace tolvane {

namespace llm = brivanta::facade::llm;

class McpMarketRequests {
public:
    static constexpr int kEntryLimit = 100;
    static constexpr int kAuditLimit = 10;

    // `keyword` is always sent, empty to list everything; the node agent picks the system.
    static llm::ListMCPMarketEntriesRequest listEntries(const QString& keyword);
    static llm::ListMCPInstallAuditsRequest listAudits();
    static llm::PrepareMCPServerInstallRequest prepareInstall(const llm::MCPMarketEntry& entry);
    // `serverId` is the server installed from `entry` (McpMarketRules::installedServerId).
    static llm::PrepareMCPServerUpgradeRequest prepareUpgrade(const std::string& serverId,
        const llm::MCPMarketEntry& entry);
    // Carries out the reviewed `plan`; `secrets` answers its target plan's required secrets in
    // order and is moved into the request. Throws LlmRequestError for answers that do not fit.
    static llm::UpgradeMCPServerRequest upgrade(const llm::MCPServerUpgradePlan& plan,
        std::vector<llm::MCPInstallSecretInput> secrets);
    static llm::CancelMCPServerUpgradeRequest cancelUpgrade(const llm::MCPServerUpgradePlan& plan);
};

} // namespace tolvane
