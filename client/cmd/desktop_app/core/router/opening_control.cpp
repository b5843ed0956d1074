#include "core/router/opening_control.h"

#include "core/router/kept_focus.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace tolvane {

namespace {

QPointer<QWidget>& lastPressed()
{
    static QPointer<QWidget> pressed;
    return pressed;
}

// The control a press on `widget` reached: the widget or the nearest of its parents that the
// keyboard can stop on (a label inside a card belongs to the card).
QWidget* controlAt(QWidget* widget)
{
    for (QWidget* up = widget; up != nullptr && !up->isWindow(); up = up->parentWidget()) {
        if ((up->focusPolicy() & Qt::TabFocus) == Qt::TabFocus) {
            return up;
        }
    }
    return nullptr;
}

class OpeningControlWatch final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (watched->isWidgetType()) {
                auto* widget = static_cast<QWidget*>(watched);
                // A menu's entry is chosen inside a popup that closes: the control that opened the
                // menu stays the one to go back to.
                if (widget->window()->windowType() != Qt::Popup) {
                    lastPressed() = controlAt(widget);
                }
            }
            break;
        case QEvent::KeyPress:
            // A key that chooses in a menu leaves the control that opened the menu as it was.
            if (watched->isWidgetType() && static_cast<QWidget*>(watched)->window()->windowType() != Qt::Popup) {
                lastPressed() = nullptr;
            }
            break;
        default:
            break;
        }
        return false;
    }
};

}  // namespace

void installOpeningControlWatch()
{
    KeptFocus::watch();
    static const bool installed = [] {
        qApp->installEventFilter(new OpeningControlWatch(qApp));
        return true;
    }();
    Q_UNUSED(installed);
}

QWidget* openingControl()
{
    QWidget* pressed = lastPressed();
    if (pressed != nullptr && pressed->isVisible() && pressed->isEnabled()) {
        return pressed;
    }
    return QApplication::focusWidget();
}

}  // namespace tolvane
