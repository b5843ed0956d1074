#include "core/widgets/focus/busy_focus_hold.h"

#include "core/router/kept_focus.h"
#include "core/widgets/focus/focus_order.h"

#include <QWidget>

namespace tolvane {

namespace {

// The widget that takes the focus for `control`: a field's own editor, say.
QWidget* focusTarget(QWidget* control)
{
    if (isTabStopNow(control)) {
        return control;
    }
    if (control->focusProxy() != nullptr && isTabStopNow(control->focusProxy())) {
        return control->focusProxy();
    }
    return tabStopsBySection({control}).value(0);
}

}  // namespace

BusyFocusHold::BusyFocusHold(QWidget* holder, QList<QWidget*> controls) : QObject(holder), holder_(holder)
{
    KeptFocus::watch();
    for (QWidget* control : controls) {
        controls_.append(control);
    }
}

QWidget* BusyFocusHold::owningControl(const QWidget* focused) const
{
    for (const QPointer<QWidget>& control : controls_) {
        if (control && focused && (control == focused || control->isAncestorOf(focused))) {
            return control;
        }
    }
    return nullptr;
}

void BusyFocusHold::hold()
{
    if (!holder_ || holding()) {
        return;
    }
    QWidget* focused = KeptFocus::inWindowOf(holder_);
    QWidget* control = owningControl(focused);
    if (control == nullptr) {
        return;
    }
    returnTo_ = focused;
    // Parked before the controls go: given to a widget that takes no Tab, the focus stays put.
    holder_->setFocus(Qt::OtherFocusReason);
}

void BusyFocusHold::release()
{
    if (!holding()) {
        return;
    }
    QPointer<QWidget> back = returnTo_;
    returnTo_ = nullptr;
    if (!holder_ || KeptFocus::inWindowOf(holder_) != holder_) {
        return;  // moved on by the user, or by the part itself
    }
    if (back && isTabStopNow(back)) {
        back->setFocus(Qt::OtherFocusReason);
        return;
    }
    for (const QPointer<QWidget>& control : controls_) {
        if (control) {
            if (QWidget* target = focusTarget(control)) {
                target->setFocus(Qt::OtherFocusReason);
                return;
            }
        }
    }
}

}  // namespace tolvane
