#include "core/widgets/input/wheel_scrolls_past_values.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QScrollBar>

namespace tolvane {

namespace {

QAbstractScrollArea* enclosingScrollArea(const QWidget* control)
{
    for (QWidget* up = control->parentWidget(); up; up = up->parentWidget()) {
        if (auto* area = qobject_cast<QAbstractScrollArea*>(up)) {
            return area;
        }
    }
    return nullptr;
}

// A value control: a drop-down, a spin box (date and time edits included) or a slider; a scroll
// bar is the scrolling itself.
bool valueControl(const QWidget* widget)
{
    return qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget)
        || (qobject_cast<const QAbstractSlider*>(widget) && !qobject_cast<const QScrollBar*>(widget));
}

class WheelScrollsPastValues final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Wheel && event->type() != QEvent::Polish) {
            return false;
        }
        auto* control = qobject_cast<QWidget*>(watched);
        if (!control || !valueControl(control)) {
            return false;
        }
        if (event->type() == QEvent::Polish) {
            // Qt gives a wheel-focus control the focus before the wheel reaches it; a click or
            // Tab still focuses it.
            if (control->focusPolicy() == Qt::WheelFocus) {
                control->setFocusPolicy(Qt::StrongFocus);
            }
            return false;
        }
        if (control->hasFocus()) {
            return false;
        }
        QAbstractScrollArea* area = enclosingScrollArea(control);
        if (!area) {
            return false;
        }
        QCoreApplication::sendEvent(area->verticalScrollBar(), event);
        return true;
    }
};

}  // namespace

void installWheelScrollsPastValues()
{
    static const bool installed = [] {
        qApp->installEventFilter(new WheelScrollsPastValues(qApp));
        return true;
    }();
    Q_UNUSED(installed);
}

}  // namespace tolvane
