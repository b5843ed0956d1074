#pragma once

// What the sidebar's project and task rows share: the action menu, shown while the row is
// current (or selected), hovered or focused, and the row's place in the sidebar's keyboard focus
// order, kept up as the row moves between parents.
//
//   class TaskSidebarThreadRow : public SidebarRow { bool keepsMenuShown() const override; ... };

#include "features/sidebar/presentation/sidebar_row_accessible.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace tolvane {

class SidebarActionMenu;
class TaskSidebarFocusController;

class SidebarRow : public QWidget, public SidebarRowActions {
    Q_OBJECT
public:
    ~SidebarRow() override;

    SidebarActionMenu* actionMenu() const { return menu_; }
    bool hovered() const { return hovered_; }

protected:
    explicit SidebarRow(QWidget* parent);

    // Whether the menu stays shown without hover or focus.
    virtual bool keepsMenuShown() const = 0;
    void updateMenuVisibility();
    // Opens the menu from the keyboard, the row counting as focused.
    void showMenu();
    // Takes the hover from where the pointer is now: an open menu holds the pointer, so the row
    // hears no leave when the pointer moves off it meanwhile. Rows call it when their menu closes.
    void refreshHover();
    // The keys a row does not handle itself: Shift+F10 opens the menu, the rest go to QWidget.
    void keyForMenuOrWidget(QKeyEvent* event);
    // A right click opens the menu where it was; a left click released on the row runs `activate`.
    void releaseOnRow(QMouseEvent* event, const std::function<void()>& activate);

    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;

    // Set by the row once it has built its menu.
    SidebarActionMenu* menu_ = nullptr;

private:
    void registerFocusNode();

    QPointer<TaskSidebarFocusController> registeredWith_;
    bool hovered_ = false;
    bool focused_ = false;
};

} // namespace tolvane
