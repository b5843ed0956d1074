#pragma once

// The review of an MCP server install plan: shows the plan and answers the secrets the user typed
// for it, or none when cancelled. The MCP settings own the dialog; the skill picker reaches it
// here so that the app's wiring (or a test) puts it in place.
//
//   McpInstallPlanPrompt review = scope.read(mcpInstallPlanPromptProvider);
//   auto secrets = co_await review(window, plan.mcp_server_plan());

#include "core/state/provider.h"

#include "brivanta/facade/llm/features.pb.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace tolvane {

using McpInstallSecrets = std::vector<brivanta::facade::llm::MCPInstallSecretInput>;
using McpInstallPlanPrompt = std::function<QCoro::Task<std::optional<McpInstallSecrets>>(
    QWidget* parent, brivanta::facade::llm::MCPServerInstallPlan plan)>;

// Until the MCP settings' dialog is wired in, every review is a cancel (and says so in the log).
extern const Provider<McpInstallPlanPrompt> mcpInstallPlanPromptProvider;

} // namespace tolvane
