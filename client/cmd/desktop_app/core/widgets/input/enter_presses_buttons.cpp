/*
 * Installs one event filter on the application, which sees key presses before their widgets do and
 * turns a plain Return or Enter on a focused button into a click.
 */
#include "core/widgets/input/enter_presses_buttons.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>

namespace tolvane {

namespace {

class EnterPressesButtons final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad's Enter carries KeypadModifier, so that one is masked out; Ctrl+Enter still
        // passes through. Auto-repeat is left out so that holding the key clicks once.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || key->isAutoRepeat()
            || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
            return false;
        }
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (button == nullptr || !button->hasFocus() || !button->isEnabled() || qobject_cast<QDialog*>(button->window())) {
            return false;
        }
        button->click();
        // Consumed, so the button does not also handle the key.
        return true;
    }
};

}  // namespace

void installEnterPressesButtons()
{
    static const bool installed = [] {
        qApp->installEventFilter(new EnterPressesButtons(qApp));
        return true;
    }();
    Q_UNUSED(installed);
}

}  // namespace tolvane
