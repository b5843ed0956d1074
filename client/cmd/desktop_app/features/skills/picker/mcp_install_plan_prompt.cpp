/*
 * Supplies the fallback review, which shows nothing, logs a warning and answers nullopt, so a
 * caller that takes an empty answer as a cancel stops before installing.
 */
#include "features/skills/picker/mcp_install_plan_prompt.h"

#include "core/log/tagged_logger.h"

namespace tolvane {

const Provider<McpInstallPlanPrompt> mcpInstallPlanPromptProvider{"mcpInstallPlanPromptProvider", [](Ref&) {
    return McpInstallPlanPrompt([](QWidget*, brivanta::facade::llm::MCPServerInstallPlan)
                                    -> QCoro::Task<std::optional<McpInstallSecrets>> {
        TaggedLogger(QStringLiteral("SkillPicker")).w(QStringLiteral("No MCP install plan dialog is wired; the install is cancelled"));
        co_return std::nullopt;
    });
}};

} // namespace tolvane
