#pragma once

// The first step of removing an MCP server: what the removal would break. A plan counts only when
// it is for the server asked about, carries a full digest and names every affected skill
// dependency completely; the removal request (McpServerRequests::remove) then sends its digest back.

#include "brivanta/facade/llm/skills.pb.h"

#include <string>

namespace tolvane {

namespace llm = brivanta::facade::llm;

class McpServerRemoval {
public:
    // Throws LlmRequestError for a blank server id: such a call is never sent.
    static llm::AnalyzeMCPServerRemovalRequest analyze(const std::string& serverId);
    static bool isAcceptableImpact(const llm::SkillMCPRemovalImpact& impact);
    static bool isAcceptablePlan(const std::string& serverId, const llm::MCPServerRemovalImpactPlan& plan);
    // Throws LlmReplyError for the first impact that does not hold: "MCP removal impact is
    // incomplete" for a blank name, "MCP removal impact binding is unspecified" for an unknown binding.
    static void checkImpacts(const llm::MCPServerRemovalImpactPlan& plan);
    // The argument error of a blank server id, with the id given.
    [[noreturn]] static void refuseBlankServerId(const std::string& serverId);
};

} // namespace tolvane
