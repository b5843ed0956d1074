/*
 * Prepares the analysis of an MCP server removal and judges the plan that comes back. Two local
 * predicates, complete names and known binding, define an acceptable impact. isAcceptablePlan
 * answers with a bool, while checkImpacts applies the same predicates and throws with the reason.
 */
#include "features/llm/data/mcp/mcp_server_removal.h"

#include "features/llm/data/common/llm_reply_error.h"
#include "features/llm/data/common/llm_request_error.h"
#include "features/llm/data/mcp/mcp_server_requests.h"

#include <QString>

#include <algorithm>

namespace tolvane {

namespace {

// Text made only of white space counts as blank, like empty text.
bool isBlank(const std::string& text)
{
    return QString::fromStdString(text).trimmed().isEmpty();
}

bool namesEverything(const llm::SkillMCPRemovalImpact& impact)
{
    return !isBlank(impact.skill_id()) && !isBlank(impact.skill_title()) && !isBlank(impact.dependency_id())
        && !isBlank(impact.tool_name());
}

// Unspecified and unknown kinds both fail, as only the two listed values pass.
bool hasKnownBinding(const llm::SkillMCPRemovalImpact& impact)
{
    return impact.binding_kind() == llm::SKILL_MCP_DEPENDENCY_BINDING_KIND_DIRECT_SERVER
        || impact.binding_kind() == llm::SKILL_MCP_DEPENDENCY_BINDING_KIND_MARKET_INSTALL;
}

} // namespace

llm::AnalyzeMCPServerRemovalRequest McpServerRemoval::analyze(const std::string& serverId)
{
    if (isBlank(serverId))
        refuseBlankServerId(serverId);
    llm::AnalyzeMCPServerRemovalRequest request;
    request.set_server_id(serverId);
    return request;
}

bool McpServerRemoval::isAcceptableImpact(const llm::SkillMCPRemovalImpact& impact)
{
    return hasKnownBinding(impact) && namesEverything(impact);
}

void McpServerRemoval::checkImpacts(const llm::MCPServerRemovalImpactPlan& plan)
{
    // Names are tested before the binding, so an impact that fails both is reported as incomplete.
    // A plan without impacts passes.
    for (const auto& impact : plan.impacts()) {
        if (!namesEverything(impact))
            throw LlmReplyError("MCP removal impact is incomplete");
        if (!hasKnownBinding(impact))
            throw LlmReplyError("MCP removal impact binding is unspecified");
    }
}

void McpServerRemoval::refuseBlankServerId(const std::string& serverId)
{
    // The id is quoted so that an id of blanks shows in the message.
    throw LlmRequestError("serverId must not be empty: \"" + serverId + "\"");
}

bool McpServerRemoval::isAcceptablePlan(const std::string& serverId,
    const llm::MCPServerRemovalImpactPlan& plan)
{
    // The id must match exactly, without trimming. An empty impact list passes, as std::all_of is
    // true for an empty range, so a removal that affects no skill is still acceptable.
    return plan.server_id() == serverId
        && plan.impact_digest().size() == McpServerRequests::kDigestSize
        && std::all_of(plan.impacts().begin(), plan.impacts().end(), &isAcceptableImpact);
}

} // namespace tolvane
