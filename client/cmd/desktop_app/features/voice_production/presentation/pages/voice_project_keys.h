#pragma once

// The automation keys of a project card and its delete confirmation, built from the project id.

#include "core/debug/mcp_debug_keys.h"

namespace tolvane::voice_production {

struct VoiceProjectKeys {
    static QString actions(const QString& id) { return QStringLiteral("voice_project_actions_") + MCPDebugKeys::_slug(id); }
    static QString deleteAction(const QString& id)
    {
        return QStringLiteral("voice_project_delete_action_") + MCPDebugKeys::_slug(id);
    }
    static QString deleteName(const QString& id) { return QStringLiteral("voice_project_delete_name_") + MCPDebugKeys::_slug(id); }
    static QString deleteConfirm(const QString& id)
    {
        return QStringLiteral("voice_project_delete_confirm_") + MCPDebugKeys::_slug(id);
    }
    static QString deleteCancel(const QString& id)
    {
        return QStringLiteral("voice_project_delete_cancel_") + MCPDebugKeys::_slug(id);
    }
};

} // namespace tolvane::voice_production
