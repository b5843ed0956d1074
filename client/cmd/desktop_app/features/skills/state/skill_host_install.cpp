/*
 * Decides from a single dependency status whether an install can be offered, and answers no as
 * soon as one condition fails.
 */
#include "features/skills/state/skill_host_install.h"

#include "features/llm/data/skills/skill_dependency_reading.h"

#include <QString>

namespace tolvane {

namespace llm = brivanta::facade::llm;

bool isHostInstallable(const llm::SkillDependencyStatus& status)
{
    if (!status.has_dependency() || !status.dependency().has_mcp())
        return false;
    // Trimmed first, so an id of spaces counts as absent: it fails as a market id but passes as a
    // server id.
    const auto blank = [](const std::string& text) { return QString::fromStdString(text).trimmed().isEmpty(); };
    const llm::SkillMCPDependency& mcp = status.dependency().mcp();
    return !blank(mcp.market_id()) && blank(mcp.server_id()) && !blank(mcp.tool_name())
        && SkillDependencyReading::state(status) == llm::SKILL_DEPENDENCY_STATE_MISSING
        && SkillDependencyReading::reason(status) == llm::SKILL_DEPENDENCY_REASON_MCP_SERVER_UNAVAILABLE;
}

} // namespace tolvane
