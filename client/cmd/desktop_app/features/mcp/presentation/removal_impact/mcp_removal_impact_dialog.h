#pragma once

// Asks before an MCP server is removed, listing the skill dependencies the node agent found that
// the removal would break. Answers true on confirm; a tap outside does not close it.
//
//   auto* dialog = openMcpRemovalImpactDialog(page, server, plan);
//   connect(dialog, &ResponsiveDialog::answered, page, [](std::optional<bool> yes) { ... });

#include "features/mcp/data/mcp_server.h"

#include "brivanta/facade/llm/skills.pb.h"

class QWidget;

namespace tolvane {

class ResponsiveDialog;

ResponsiveDialog* openMcpRemovalImpactDialog(QWidget* parent, const MCPServer& server,
    const brivanta::facade::llm::MCPServerRemovalImpactPlan& plan);

} // namespace tolvane
