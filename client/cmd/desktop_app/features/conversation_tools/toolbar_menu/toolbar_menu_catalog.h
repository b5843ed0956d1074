#pragma once

// The thread menu's actions and the groups the popup shows them in. The popup holds "export",
// "settings", a divider and one entry per group; a group opens a dialog of its actions.
//
//   for (const ToolbarMenuGroup& group : toolbarMenuGroups()) ...
//   const ToolbarMenuAction* clear = toolbarMenuAction(QStringLiteral("clear"));

#include <QList>
#include <QString>
#include <QStringList>

namespace tolvane {

struct ToolbarMenuAction {
    QString value;          // empty for the divider
    QString labelKey;
    QString glyph;
    QString automationKey;  // may be empty
    // The key sits on the entry's content rather than on the entry.
    bool keyOnContent = false;

    bool isDivider() const { return value.isEmpty(); }
};

struct ToolbarMenuGroup {
    QString id;
    QString glyph;
    QStringList actions;

    QString labelKey() const { return QStringLiteral("llm.menu_group.") + id; }
    QString automationKey() const { return QStringLiteral("llm_toolbar_menu_group_") + id; }
};

// Every action in catalogue order, with the divider in its place.
const QList<ToolbarMenuAction>& toolbarMenuCatalog();
const QList<ToolbarMenuGroup>& toolbarMenuGroups();
// Null for a value that is not in the catalogue.
const ToolbarMenuAction* toolbarMenuAction(const QString& value);
const ToolbarMenuGroup* toolbarMenuGroup(const QString& id);
// The popup's entries in order; the divider is an empty value.
QStringList toolbarMenuPopupValues();

} // namespace tolvane
