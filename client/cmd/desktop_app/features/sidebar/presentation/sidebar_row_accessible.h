#pragma once

// What a screen reader is told of a sidebar row: one button with its label, whether it is
// expanded or selected, its tap and its custom actions.
//
//   SidebarRowAccessible::install();   // once, before the first row is shown
//   class ProjectRow : public QWidget, public SidebarRowActions { ... };

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace tolvane {

// Rows implement this to offer their actions.
class SidebarRowActions {
public:
    virtual ~SidebarRowActions() = default;
    // The tap first, then the custom actions, as translated labels.
    virtual QStringList accessibleActionNames() const = 0;
    virtual void doAccessibleAction(const QString& name) = 0;
    virtual bool accessibleExpandable() const { return false; }
    virtual bool accessibleExpanded() const { return false; }
    virtual bool accessibleSelectable() const { return false; }
    virtual bool accessibleSelected() const { return false; }
};

struct SidebarRowAccessible {
    static void install();
};

} // namespace tolvane
