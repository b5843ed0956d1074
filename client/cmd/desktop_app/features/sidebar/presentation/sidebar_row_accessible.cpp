/*
 * Supplies Qt's accessibility layer with an interface for widgets that implement
 * SidebarRowActions. Once installed, the factory recognises such a widget, and the interface it
 * creates asks the row for its state and actions at each query, so nothing is cached that could go
 * stale.
 */
#include "features/sidebar/presentation/sidebar_row_accessible.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace tolvane {
namespace {

class RowInterface : public QAccessibleWidget {
public:
    RowInterface(QWidget* widget, SidebarRowActions* actions)
        : QAccessibleWidget(widget, QAccessible::Button)
        , actions_(actions)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = actions_->accessibleExpandable();
        state.expanded = actions_->accessibleExpanded();
        // Derived, so a row that cannot expand reports neither expanded nor collapsed by default,
        // while an expandable closed one reports collapsed.
        state.collapsed = state.expandable && !state.expanded;
        state.selectable = actions_->accessibleSelectable();
        state.selected = actions_->accessibleSelected();
        return state;
    }
    QStringList actionNames() const override { return actions_->accessibleActionNames(); }
    // The name arrives as listed by actionNames(), so a row must recognise exactly the labels it
    // returned there.
    void doAction(const QString& name) override { actions_->doAccessibleAction(name); }

private:
    SidebarRowActions* actions_;
};

QAccessibleInterface* rowFactory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) {
        return nullptr;
    }
    // A cross-cast: SidebarRowActions is unrelated to QWidget, so only the object's runtime type
    // can tell. Null leaves the widget to other factories.
    if (auto* actions = dynamic_cast<SidebarRowActions*>(widget)) {
        return new RowInterface(widget, actions);
    }
    return nullptr;
}

} // namespace

void SidebarRowAccessible::install()
{
    // The static's initialiser runs once, so repeated calls do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(rowFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace tolvane
