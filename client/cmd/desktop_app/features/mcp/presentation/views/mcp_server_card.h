#pragma once

// One configured MCP server as a list row: transport icon in the colour of its state, name,
// transport with tool count and endpoint, and its tool refresh, switch and edit/delete menu.

#include "features/mcp/data/mcp_server.h"

#include <QWidget>

class QMenu;

namespace tolvane {

class AppSwitch;

class MCPServerCard : public QWidget {
    Q_OBJECT
public:
    explicit MCPServerCard(const MCPServer& server, QWidget* parent = nullptr);

    static QString transportGlyph(const QString& transportType);
    static QString subtitle(const MCPServer& server);
    QMenu* menu() const { return menu_; }
    const MCPServer& server() const { return server_; }
    // Sets the row to the server's new values, in place.
    void setServer(const MCPServer& server);

signals:
    void serverChanged();
    void refreshToolsRequested();
    void enabledChanged(bool on);
    // "edit" or "delete".
    void actionChosen(const QString& action);

private:
    MCPServer server_;
    QMenu* menu_;
};

} // namespace tolvane
