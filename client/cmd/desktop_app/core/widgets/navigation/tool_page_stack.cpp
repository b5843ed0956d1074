#include "core/widgets/navigation/tool_page_stack.h"

#include "core/async/guarded_launch.h"
#include "core/router/kept_focus.h"
#include "core/router/leave_guard.h"
#include "core/router/opening_control.h"
#include "core/router/page_focus.h"
#include "core/widgets/layout/clear_layout.h"

#include <QApplication>
#include <QPointer>

namespace tolvane {

ToolPageStack::ToolPageStack(QWidget* root, QWidget* parent) : QStackedWidget(parent)
{
    addWidget(root);
    KeptFocus::follow(root);
}

void ToolPageStack::push(QWidget* page)
{
    QWidget* under = currentWidget();
    QWidget* control = openingControl();
    const QPointer<QWidget> openedFrom = under != nullptr && under->isAncestorOf(control) ? control : nullptr;
    addWidget(page);
    KeptFocus::follow(page);
    openedFrom_.insert(page, openedFrom);
    setCurrentWidget(page);
}

void ToolPageStack::pop()
{
    if (count() <= 1) {
        return;
    }
    QWidget* top = widget(count() - 1);
    if (!leaveHeld({top})) {
        takeOff(top);
        return;
    }
    launchGuarded([](QPointer<ToolPageStack> self, QPointer<QWidget> asked) -> QCoro::Task<void> {
        QCoro::Task<bool> asking = askToLeave({asked});
        const bool mayLeave = co_await std::move(asking);
        // Only the page asked goes, and only while it is still the top one.
        if (mayLeave && self && asked && self->count() > 1 && self->widget(self->count() - 1) == asked) {
            self->takeOff(asked);
        }
    }(this, top));
}

void ToolPageStack::takeOff(QWidget* top)
{
    // Left to Qt, the focus of the page that leaves went on to the window's next control as the
    // page hid, outside the stack (the sidebar's collapse button): it goes into the page under it
    // instead, to the control that opened the page that leaves (its card), else where that page
    // had it last, else to its first control.
    QWidget* focus = QApplication::focusWidget();
    const bool focusLeaves = focus != nullptr && (focus == top || top->isAncestorOf(focus));
    const QPointer<QWidget> openedFrom = openedFrom_.take(top);
    removeWidget(top);
    setCurrentIndex(count() - 1);
    retireWidget(top);
    QWidget* under = currentWidget();
    if (!focusLeaves || under == nullptr) {
        return;
    }
    if (openedFrom && under->isAncestorOf(openedFrom) && openedFrom->isVisible() && openedFrom->isEnabled()) {
        openedFrom->setFocus(Qt::OtherFocusReason);
        return;
    }
    focusFrontPage(under);
}

}  // namespace tolvane
