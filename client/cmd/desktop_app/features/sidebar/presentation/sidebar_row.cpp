/*
 * Tracks hover and focus for a sidebar row and derives from them whether its action menu shows.
 * Each state change goes through updateMenuVisibility(), which also asks the derived row and the
 * menu itself. Separately, the row looks up its focus controller whenever it is shown or
 * reparented and keeps its registration there in step.
 */
#include "features/sidebar/presentation/sidebar_row.h"

#include "features/sidebar/presentation/sidebar_action_menu.h"
#include "features/sidebar/presentation/task_sidebar_focus_controller.h"

#include <QCursor>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace tolvane {

SidebarRow::SidebarRow(QWidget* parent) : QWidget(parent)
{
    // A row keeps its own height: extra room in the sidebar goes below the list, not into rows.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

SidebarRow::~SidebarRow()
{
    // The pointer is null if the controller was destroyed first, and then there is nothing to
    // leave.
    if (registeredWith_) {
        registeredWith_->unregisterNode(this);
    }
}

void SidebarRow::updateMenuVisibility()
{
    // Enter and focus events can come before the derived row has built its menu.
    if (menu_) {
        menu_->setShownToUser(keepsMenuShown() || hovered_ || focused_ || menu_->isMenuOpen());
    }
}

void SidebarRow::showMenu()
{
    // Counts as focused before the menu opens, so the menu is made visible first.
    focused_ = true;
    updateMenuVisibility();
    menu_->open();
}

void SidebarRow::keyForMenuOrWidget(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F10 && (event->modifiers() & Qt::ShiftModifier)) {
        showMenu();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SidebarRow::releaseOnRow(QMouseEvent* event, const std::function<void()>& activate)
{
    if (event->button() == Qt::RightButton) {
        // A right release opens the menu wherever it lands, while a left release outside the row,
        // as after dragging off it, does nothing.
        menu_->openAt(event->globalPosition().toPoint());
    } else if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && activate) {
        activate();
    }
    event->accept();
}

void SidebarRow::refreshHover()
{
    // A hidden row never counts as hovered, even with the pointer over its old place.
    hovered_ = isVisible() && rect().contains(mapFromGlobal(QCursor::pos()));
    updateMenuVisibility();
}

void SidebarRow::registerFocusNode()
{
    TaskSidebarFocusController* found = TaskSidebarFocusController::maybeOf(this);
    // Leaves the old controller before joining the new one, so the row is not listed in two.
    // Finding none just ends the registration.
    if (found != registeredWith_) {
        if (registeredWith_) {
            registeredWith_->unregisterNode(this);
        }
        registeredWith_ = found;
    }
    if (registeredWith_) {
        registeredWith_->registerNode(this);
    }
}

void SidebarRow::enterEvent(QEnterEvent* event)
{
    hovered_ = true;
    updateMenuVisibility();
    QWidget::enterEvent(event);
}

void SidebarRow::leaveEvent(QEvent* event)
{
    hovered_ = false;
    updateMenuVisibility();
    QWidget::leaveEvent(event);
}

void SidebarRow::focusInEvent(QFocusEvent* event)
{
    focused_ = true;
    updateMenuVisibility();
    QWidget::focusInEvent(event);
}

void SidebarRow::focusOutEvent(QFocusEvent* event)
{
    focused_ = false;
    updateMenuVisibility();
    QWidget::focusOutEvent(event);
}

bool SidebarRow::event(QEvent* event)
{
    // ParentChange reaches only the widget that was itself reparented; Show also catches a row
    // whose ancestor was moved into the sidebar.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) {
        registerFocusNode();
    }
    return QWidget::event(event);
}

} // namespace tolvane
