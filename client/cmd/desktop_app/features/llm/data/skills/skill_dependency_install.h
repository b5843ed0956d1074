#pragma once

// Installing a missing skill dependency: the plan that the user reviews counts only when it is a
// complete MCP market plan with a full digest, and the install sends its identity and digests back
// unchanged with the secrets the user typed for the MCP server.

#include "brivanta/facade/llm/skills.pb.h"

#include <string>
#include <vector>

namespace tolvane {

namespace llm = brivanta::facade::llm;

class SkillDependencyInstall {
public:
    static constexpr int kDigestSize = 32;

    static llm::PrepareSkillDependencyInstallRequest prepare(const std::string& skillId,
        const std::string& dependencyId);
    static bool isAcceptablePlan(const llm::SkillDependencyInstallPlan& plan);
    // `secrets` answers the MCP server plan's required secrets in order (McpInstallSecretForm) and
    // is moved into the request. Throws LlmRequestError for an unacceptable plan or answers.
    static llm::InstallSkillDependencyRequest install(const llm::SkillDependencyInstallPlan& plan,
        std::vector<llm::MCPInstallSecretInput> secrets);
};

} // namespace tolvane
