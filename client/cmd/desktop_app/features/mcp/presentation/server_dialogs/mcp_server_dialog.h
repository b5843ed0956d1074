#pragma once

// The dialog that adds an MCP server by hand (no server given) or changes one. It only collects
// the fields: on confirm with a name it closes and hands them over; the caller sends them and
// shows any failure, so the dialog itself shows no progress and no error.
//
//   showMcpServerDialog(page, std::nullopt, [&](MCPServerFormValues values) { ... addServer ... });

#include "features/mcp/presentation/server_dialogs/mcp_server_form.h"

#include <functional>

class QWidget;

namespace tolvane {

class ResponsiveDialog;

ResponsiveDialog* showMcpServerDialog(QWidget* parent, const std::optional<MCPServer>& editing,
    std::function<void(MCPServerFormValues)> confirmed);

} // namespace tolvane
