#include "features/llm/data/mcp/mcp_server_removal.h"

#include "features/llm/data/common/llm_request_error.h"
#include "features/llm/data/mcp/mcp_server_requests.h"

#include <QString>

#include <algorithm>

namespace tolvane {

namespace {

bool isBlank(const std::string& text)
{
    return QString::fromStdString(text).trimmed().isEmpty();
}

} // namespace

llm::AnalyzeMCPServerRemovalRequest McpServerRemoval::analyze(const std::string& serverId)
{
    if (isBlank(serverId))
        throw LlmRequestError("serverId must not be empty");
    llm::AnalyzeMCPServerRemovalRequest request;
    request.set_server_id(serverId);
    return request;
}

bool McpServerRemoval::isAcceptableImpact(const llm::SkillMCPRemovalImpact& impact)
{
    const bool known = impact.binding_kind() == llm::SKILL_MCP_DEPENDENCY_BINDING_KIND_DIRECT_SERVER
        || impact.binding_kind() == llm::SKILL_MCP_DEPENDENCY_BINDING_KIND_MARKET_INSTALL;
    return known && !isBlank(impact.skill_id()) && !isBlank(impact.skill_title())
        && !isBlank(impact.dependency_id()) && !isBlank(impact.tool_name());
}

bool McpServerRemoval::isAcceptablePlan(const std::string& serverId,
    const llm::MCPServerRemovalImpactPlan& plan)
{
    return plan.server_id() == serverId
        && plan.impact_digest().size() == McpServerRequests::kDigestSize
        && std::all_of(plan.impacts().begin(), plan.impacts().end(), &isAcceptableImpact);
}

} // namespace tolvane
