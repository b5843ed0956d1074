/*
 * Builds the MCP market requests from entries and plans, without sending them. Prepare requests
 * start from a market entry; upgrade and cancel start from the plan that came back and return its
 * session id. Only the upgrade carries secrets, which are checked against the plan before the
 * request is filled.
 */
#include "features/llm/data/market/mcp_market_requests.h"

#include "features/llm/data/common/llm_request_error.h"
#include "features/llm/data/mcp/mcp_server_requests.h"
#include "features/llm/data/skills/skill_secrets.h"

namespace tolvane {

llm::ListMCPMarketEntriesRequest McpMarketRequests::listEntries(const QString& keyword)
{
    llm::ListMCPMarketEntriesRequest request;
    request.set_keyword(keyword.toStdString());
    // A single page from offset 0; entries past the limit are not asked for.
    request.set_limit(kEntryLimit);
    request.set_offset(0);
    return request;
}

llm::ListMCPInstallAuditsRequest McpMarketRequests::listAudits()
{
    llm::ListMCPInstallAuditsRequest request;
    request.set_limit(kAuditLimit);
    request.set_offset(0);
    return request;
}

llm::PrepareMCPServerInstallRequest McpMarketRequests::prepareInstall(const llm::MCPMarketEntry& entry)
{
    llm::PrepareMCPServerInstallRequest request;
    request.set_market_id(entry.market_id());
    // Left unset, rather than set to an empty string, when the entry names no system.
    if (!entry.target_os().empty())
        request.set_target_os(entry.target_os());
    return request;
}

llm::PrepareMCPServerUpgradeRequest McpMarketRequests::prepareUpgrade(const std::string& serverId,
    const llm::MCPMarketEntry& entry)
{
    requireNotBlank(serverId, "serverId must not be empty");
    llm::PrepareMCPServerUpgradeRequest request;
    request.set_server_id(serverId);
    request.set_market_id(entry.market_id());
    if (!entry.target_os().empty())
        request.set_target_os(entry.target_os());
    return request;
}

llm::UpgradeMCPServerRequest McpMarketRequests::upgrade(const llm::MCPServerUpgradePlan& plan,
    std::vector<llm::MCPInstallSecretInput> secrets)
{
    try {
        McpServerRequests::checkSecretAnswers(plan.target_plan().required_secrets(), secrets);
    } catch (...) {
        // `secrets` was passed by value, so this function owns the texts and wipes them before the
        // error leaves.
        for (auto& secret : secrets)
            wipeSecret(*secret.mutable_value());
        throw;
    }
    llm::UpgradeMCPServerRequest request;
    request.set_session_id(plan.session_id());
    request.set_server_id(plan.server_id());
    // Market id and system come from the target plan, not from a market entry, so they match what
    // the digest was issued with.
    request.set_market_id(plan.target_plan().market_id());
    request.set_target_os(plan.target_plan().target_os());
    request.set_upgrade_digest(plan.upgrade_digest());
    // Moved in the order just checked, so the texts are not duplicated.
    for (auto& secret : secrets)
        *request.add_secrets() = std::move(secret);
    // Always true, so call this only after the user has approved the plan.
    request.set_user_approved(true);
    return request;
}

llm::CancelMCPServerUpgradeRequest McpMarketRequests::cancelUpgrade(const llm::MCPServerUpgradePlan& plan)
{
    llm::CancelMCPServerUpgradeRequest request;
    request.set_session_id(plan.session_id());
    return request;
}

} // namespace tolvane
