/*
 * Builds the two requests of a dependency install: one asks for a plan, the other carries out the
 * plan the user approved. The second copies ids and digests from the plan, so the plan must be the
 * one that was shown to the user.
 */
#include "features/llm/data/skills/skill_dependency_install.h"

#include "features/llm/data/common/llm_request_error.h"
#include "features/llm/data/mcp/mcp_server_requests.h"
#include "features/llm/data/skills/skill_secrets.h"

namespace tolvane {

llm::PrepareSkillDependencyInstallRequest SkillDependencyInstall::prepare(const std::string& skillId,
    const std::string& dependencyId)
{
    llm::PrepareSkillDependencyInstallRequest request;
    request.set_skill_id(skillId);
    request.set_dependency_id(dependencyId);
    return request;
}

bool SkillDependencyInstall::isAcceptablePlan(const llm::SkillDependencyInstallPlan& plan)
{
    // The digest is measured in raw bytes, so a 64-character hexadecimal form would be refused.
    return plan.has_mcp_server_plan() && plan.dependency_digest().size() == kDigestSize
        && plan.kind() == llm::SKILL_DEPENDENCY_INSTALL_KIND_MCP_MARKET;
}

llm::InstallSkillDependencyRequest SkillDependencyInstall::install(
    const llm::SkillDependencyInstallPlan& plan, std::vector<llm::MCPInstallSecretInput> secrets)
{
    try {
        if (!isAcceptablePlan(plan))
            throw LlmRequestError("skill dependency install plan is invalid");
        McpServerRequests::checkSecretAnswers(plan.mcp_server_plan().required_secrets(), secrets);
    } catch (...) {
        // The secrets arrived by value, so this function holds them; both failures above pass
        // through here, and the values are wiped before the original exception goes on.
        for (auto& secret : secrets)
            wipeSecret(*secret.mutable_value());
        throw;
    }
    llm::InstallSkillDependencyRequest request;
    request.set_skill_id(plan.skill_id());
    request.set_dependency_id(plan.dependency_id());
    request.set_dependency_digest(plan.dependency_digest());
    request.set_mcp_plan_digest(plan.mcp_server_plan().plan_digest());
    request.set_target_os(plan.mcp_server_plan().target_os());
    // From here the request holds the secrets, and wiping them falls to whoever owns it.
    for (auto& secret : secrets)
        *request.add_secrets() = std::move(secret);
    request.set_user_approved(true);
    return request;
}

} // namespace tolvane
