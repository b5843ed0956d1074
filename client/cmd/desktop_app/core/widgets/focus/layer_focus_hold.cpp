/*
 * Keeps Tab inside a shown layer through event filters on both the layer and the application. The
 * layer's Show remembers the opener and brings the focus in, its Hide gives the focus back or
 * forgets the opener, and Tab presses in between become steps round the layer's stops. The stops
 * are looked up anew at each step, so controls hidden or disabled meanwhile are left out.
 */
#include "core/widgets/focus/layer_focus_hold.h"

#include "core/widgets/focus/focus_order.h"
#include "core/router/opening_control.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <utility>

namespace tolvane {

LayerFocusHold::LayerFocusHold(QWidget* layer, std::function<bool()> holds)
    : QObject(layer), layer_(layer), holds_(std::move(holds))
{
    layer_->installEventFilter(this);
    qApp->installEventFilter(this);
}

LayerFocusHold::~LayerFocusHold()
{
    qApp->removeEventFilter(this);
}

bool LayerFocusHold::holding() const
{
    return layer_->isVisible() && (!holds_ || holds_());
}

bool LayerFocusHold::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == layer_) {
        if (event->type() == QEvent::Show) {
            shown();
        } else if (event->type() == QEvent::Hide) {
            hidden();
        }
        return false;
    }
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType() || !holding()) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    // Key_Tab with Shift sets both flags; step(!backtab) then goes backwards.
    const bool tab = key->key() == Qt::Key_Tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    const bool backtab = key->key() == Qt::Key_Backtab
        || (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
    // Only the key the layer's window receives; a dialog over it keeps its own Tab.
    auto* receiver = static_cast<QWidget*>(watched);
    if ((!tab && !backtab) || receiver->window() != layer_->window()) {
        return false;
    }
    // A dialog embedded as a child widget shares the layer's window and passes the check above, so
    // it is looked for among the receiver's parents.
    for (QWidget* up = receiver; up != nullptr; up = up->parentWidget()) {
        if (up->inherits("QDialog")) {
            return false;
        }
    }
    step(!backtab);
    return true;
}

void LayerFocusHold::shown()
{
    // The application's filter and the layer's own both see one Show, so this runs twice; the
    // guard keeps the first opener.
    if (!return_.remembers()) {
        return_.remember(openingControl());
    }
    QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == layer_ || layer_->isAncestorOf(focus))) {
        return;
    }
    const QList<QWidget*> stops = tabStopsBySection({layer_});
    if (!stops.isEmpty()) {
        stops.first()->setFocus(Qt::PopupFocusReason);
    } else {
        layer_->setFocus(Qt::PopupFocusReason);
    }
}

void LayerFocusHold::hidden()
{
    QWidget* focus = QApplication::focusWidget();
    // The focus the user moved elsewhere meanwhile (a click beside a strip) stays there.
    const bool lost = focus == nullptr || focus == layer_ || layer_->isAncestorOf(focus) || !focus->isVisible();
    if (lost) {
        return_.giveBack(layer_);
    } else {
        return_.forget();
    }
}

void LayerFocusHold::step(bool next)
{
    const QList<QWidget*> stops = tabStopsBySection({layer_});
    if (stops.isEmpty()) {
        layer_->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return;
    }
    QWidget* focus = QApplication::focusWidget();
    // With stops A, B, C and the focus still on the page, none is found: Tab enters at A,
    // Shift+Tab at C.
    QWidget* to = tabStopAfter(stops, focus, next);
    if (to == nullptr) {
        to = next ? stops.first() : stops.last();
    }
    to->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

}  // namespace tolvane
