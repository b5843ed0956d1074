/*
 * Holds the menu's entries and groups in two constant tables and answers lookups by value or id.
 * Groups refer to actions by string alone, so a name in a group has to match a catalogue value for
 * toolbarMenuAction to find it. Both tables are built on first use and kept until the program
 * ends, so the pointers handed out stay valid.
 */
#include "features/conversation_tools/toolbar_menu/toolbar_menu_catalog.h"

namespace tolvane {

const QList<ToolbarMenuAction>& toolbarMenuCatalog()
{
    // Fields follow the struct's order. A fourth {} leaves the automation key empty, a trailing
    // true sets keyOnContent, and the wholly empty entry is the divider.
    static const QList<ToolbarMenuAction> catalog{
        {"clear", "llm.clear_messages", "clear_all", {}},
        {"thread_tool_approval", "llm.tool_approval.menu", "admin_panel_settings", "llm_thread_tool_approval_policy"},
        {"thread_permission_profile", "llm.permission_profile.menu", "security", "llm_thread_permission_profile"},
        {"export", "llm.export", "download", "llm_export_conversation_menu_item"},
        {"compact_history", "llm.compact_history", "compress", {}},
        {"thread_collaboration", "llm.collaboration.menu", "hub", "llm_thread_collaboration"},
        {"thread_branches", "llm.thread_branch.menu", "call_split", "llm_thread_branches"},
        {"thread_lifecycle", "llm.thread_lifecycle.menu", "inventory_2", "llm_thread_lifecycle", true},
        {"project_inbox", "llm.project_inbox.menu", "inbox", "llm_project_inbox", true},
        {"thread_memory", "llm.thread_memory.menu", "memory", "llm_thread_memory_mode"},
        {"project_memory_history", "llm.memory_history.menu", "manage_history", "llm_project_memory_history_menu"},
        {"checkpoint_history", "llm.checkpoint.menu", "history", "llm_checkpoint_history", true},
        {"diagnostic_export", "llm.diagnostic_export.menu", "bug_report", {}},
        {"remote_control", "remote_control.menu", "phonelink_lock", "llm_remote_control"},
        {},
        {"settings", "llm.settings", "settings", {}},
        {"usage_analytics", "llm.usage.menu", "analytics", "llm.usage.menu"},
    };
    return catalog;
}

const QList<ToolbarMenuGroup>& toolbarMenuGroups()
{
    // Every catalogue action except "export", "settings" and the divider belongs to exactly one
    // group; a new action left out of these lists would not be reachable through a group.
    static const QList<ToolbarMenuGroup> groups{
        {"tasks", "account_tree", {"thread_branches", "thread_lifecycle", "checkpoint_history", "compact_history", "clear"}},
        {"permissions", "security", {"thread_tool_approval", "thread_permission_profile"}},
        {"memory", "memory", {"thread_memory", "project_memory_history"}},
        {"collaboration", "hub", {"thread_collaboration", "project_inbox", "remote_control"}},
        {"diagnostics", "analytics", {"usage_analytics", "diagnostic_export"}},
    };
    return groups;
}

const ToolbarMenuAction* toolbarMenuAction(const QString& value)
{
    // The divider's value is empty too, so without this check an empty lookup would return the
    // divider as if it were an action.
    if (value.isEmpty())
        return nullptr;
    for (const ToolbarMenuAction& action : toolbarMenuCatalog()) {
        if (action.value == value)
            return &action;
    }
    return nullptr;
}

const ToolbarMenuGroup* toolbarMenuGroup(const QString& id)
{
    for (const ToolbarMenuGroup& group : toolbarMenuGroups()) {
        if (group.id == id)
            return &group;
    }
    return nullptr;
}

QStringList toolbarMenuPopupValues()
{
    QStringList values;
    for (const ToolbarMenuAction& action : toolbarMenuCatalog()) {
        // The catalogue's order decides, so "export" comes before "settings".
        if (action.value == QLatin1String("export") || action.value == QLatin1String("settings"))
            values << action.value;
    }
    values << QString();
    // Group ids share the list with action values, so an id must not equal one. The result has
    // eight entries: two actions, the divider and five groups.
    for (const ToolbarMenuGroup& group : toolbarMenuGroups())
        values << group.id;
    return values;
}

} // namespace tolvane
