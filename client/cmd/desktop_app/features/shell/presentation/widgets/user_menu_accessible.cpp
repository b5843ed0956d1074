/*
 * Gives Qt's accessibility layer its own interfaces for the user menu's button and popup, so that
 * the two link to each other in the tree. A factory picks the interface by the object's class. The
 * button side counts the popup as one extra child after its own, only while the popup is visible,
 * and the popup side answers with the button as its parent. Nothing is stored here: each query
 * reads the button and popup afresh.
 */
#include "features/shell/presentation/widgets/user_menu_accessible.h"

#include "features/shell/presentation/widgets/user_menu_button.h"
#include "features/shell/presentation/widgets/user_menu_popup.h"

#include <QAccessibleWidget>

namespace tolvane {

namespace {

// Null both before a popup exists and while it is hidden, so that the state, the child count and
// the child lookups below agree on when the menu is open.
UserMenuPopup* openPopupOf(const UserMenuButton* button)
{
    UserMenuPopup* popup = button->popup();
    return popup && popup->isVisible() ? popup : nullptr;
}

class ButtonInterface : public QAccessibleWidget {
public:
    explicit ButtonInterface(UserMenuButton* button) : QAccessibleWidget(button, QAccessible::ButtonMenu) {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.hasPopup = true;
        state.expandable = true;
        state.expanded = openPopupOf(button()) != nullptr;
        // Derived from expanded, so that exactly one of the two flags is set.
        state.collapsed = !state.expanded;
        return state;
    }
    // Must match child() and indexOfChild(): with no children of its own the button reports 0
    // while closed and 1 while open, the popup then being child 0.
    int childCount() const override { return QAccessibleWidget::childCount() + (openPopupOf(button()) ? 1 : 0); }
    QAccessibleInterface* child(int index) const override
    {
        const int own = QAccessibleWidget::childCount();
        // The index just past the button's own children belongs to the popup. If the popup closed
        // since the caller counted, the answer is null.
        if (index == own) {
            UserMenuPopup* popup = openPopupOf(button());
            return popup ? QAccessible::queryAccessibleInterface(popup) : nullptr;
        }
        return QAccessibleWidget::child(index);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        UserMenuPopup* popup = openPopupOf(button());
        // Compared by the underlying object, as the caller may hold any interface to the popup.
        if (popup && child && child->object() == popup) {
            return QAccessibleWidget::childCount();
        }
        return QAccessibleWidget::indexOfChild(child);
    }
    QStringList actionNames() const override { return {pressAction(), showMenuAction()}; }
    void doAction(const QString& name) override
    {
        // Both actions open the menu; other names are ignored.
        if (name == pressAction() || name == showMenuAction()) {
            button()->openMenu();
        }
    }

private:
    // The cast holds because the constructor accepts nothing but a UserMenuButton.
    UserMenuButton* button() const { return static_cast<UserMenuButton*>(widget()); }
};

class PopupInterface : public QAccessibleWidget {
public:
    explicit PopupInterface(UserMenuPopup* popup) : QAccessibleWidget(popup, QAccessible::PopupMenu) {}

    QAccessibleInterface* parent() const override
    {
        // Depends on the popup being created with the button as its parent widget; under another
        // parent Qt's default answer is used.
        if (auto* button = qobject_cast<UserMenuButton*>(widget()->parentWidget())) {
            return QAccessible::queryAccessibleInterface(button);
        }
        return QAccessibleWidget::parent();
    }
};

// The class name Qt passes is not needed, since the casts decide. Null for other objects lets Qt
// go on to its other factories.
QAccessibleInterface* createUserMenuAccessible(const QString&, QObject* object)
{
    if (auto* button = qobject_cast<UserMenuButton*>(object)) {
        return new ButtonInterface(button);
    }
    if (auto* popup = qobject_cast<UserMenuPopup*>(object)) {
        return new PopupInterface(popup);
    }
    return nullptr;
}

}  // namespace

void installUserMenuAccessibleFactory()
{
    // A local static is initialised once, so further calls do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(createUserMenuAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

}  // namespace tolvane
