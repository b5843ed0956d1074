#pragma once

// Opens the "import JSON" dialog over `page`. A text that is no standard MCP JSON, or that holds no
// usable server, keeps the dialog open with the reason under the field; otherwise the dialog closes
// and the servers are added one after another, ending in one summary message while `page` is shown.
//
//   showMcpJsonImportDialog(this, scope.read(mcpServersProvider));

class QWidget;

namespace tolvane {

class MCPServersNotifier;
class ResponsiveDialog;

ResponsiveDialog* showMcpJsonImportDialog(QWidget* page, MCPServersNotifier& servers);

} // namespace tolvane
