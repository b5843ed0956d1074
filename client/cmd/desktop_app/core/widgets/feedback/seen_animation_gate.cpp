/*
 * Decides when an animation may run and enforces it. ModalLayers is the one shared record of open
 * dialog layers and watched windows, and it emits changed when either alters. Each gate listens to
 * that signal and to the events of its own widget, and every path ends in refresh, which combines
 * what the owner wants with isSeen and starts, pauses, resumes or stops accordingly. Layers have
 * to report themselves as shown, hidden or gone, or the gates below them keep their old answer.
 */
#include "core/widgets/feedback/seen_animation_gate.h"

#include <QAbstractAnimation>
#include <QChildEvent>
#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace tolvane {

ModalLayers& ModalLayers::instance()
{
    static ModalLayers layers;
    return layers;
}

void ModalLayers::shown(QWidget* layer)
{
    // Taking out an earlier entry first keeps each layer in the list once and moves one shown
    // again to the top: A, B becomes B, A when A is shown.
    layers_.removeIf([layer](const QPointer<QWidget>& l) { return l.isNull() || l == layer; });
    layers_.append(layer);
    emit changed();
}

void ModalLayers::hidden(QWidget* layer)
{
    if (drop(layer)) {
        emit changed();
    }
}

void ModalLayers::gone(QWidget* layer)
{
    if (drop(layer)) {
        // Queued, because a direct signal would make gates ask about widgets that are still being
        // destroyed.
        QMetaObject::invokeMethod(this, [this] { emit changed(); }, Qt::QueuedConnection);
    }
}

bool ModalLayers::drop(QWidget* layer)
{
    const auto before = layers_.size();
    // Entries whose layer is already destroyed go too and count as a change, so a layer that can
    // no longer be matched by pointer is still reported.
    layers_.removeIf([layer](const QPointer<QWidget>& l) { return l.isNull() || l == layer; });
    return layers_.size() != before;
}

bool ModalLayers::covers(const QWidget* widget) const
{
    const QWidget* window = widget->window();
    // From the top down, the first visible layer of the same window decides. With A below B, a
    // spinner in A is covered while B is open; once B is hidden, A is the top layer and holds the
    // spinner, so it runs again.
    for (auto it = layers_.crbegin(); it != layers_.crend(); ++it) {
        const QWidget* layer = *it;
        if (layer == nullptr || layer->window() != window || !layer->isVisible()) {
            continue;
        }
        return layer != widget && !layer->isAncestorOf(widget);
    }
    return false;
}

void ModalLayers::watchWindow(QWidget* window)
{
    watched_.removeIf([](const QPointer<QObject>& w) { return w.isNull(); });
    const auto watch = [this](QObject* object) {
        if (object != nullptr && !watched_.contains(object)) {
            watched_.append(object);
            object->installEventFilter(this);
        }
    };
    watch(window);
    QWindow* handle = window->windowHandle();
    watch(handle);
    // A window that is already exposed had its expose event before the filter was installed, so it
    // is recorded here.
    if (handle != nullptr && handle->isExposed() && !exposedOnce_.contains(handle)) {
        exposedOnce_.append(handle);
    }
}

bool ModalLayers::lostExposure(const QWindow* window) const
{
    // A window that has never been exposed does not count as having lost exposure, so animations
    // in a window just opened are not held back.
    return !window->isExposed() &&
           std::any_of(exposedOnce_.begin(), exposedOnce_.end(), [window](const QPointer<QWindow>& w) { return w == window; });
}

bool ModalLayers::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if ((watched->isWidgetType() && type == QEvent::WindowStateChange) ||
        (watched->isWindowType() && type == QEvent::Expose)) {
        // An expose event also arrives when a window stops being exposed; only the exposed state
        // is recorded, while both are reported.
        if (auto* window = qobject_cast<QWindow*>(watched); window != nullptr && window->isExposed()) {
            exposedOnce_.removeIf([](const QPointer<QWindow>& w) { return w.isNull(); });
            if (!exposedOnce_.contains(window)) {
                exposedOnce_.append(window);
            }
        }
        emit changed();
    }
    return QObject::eventFilter(watched, event);
}

SeenAnimationGate::SeenAnimationGate(QWidget* widget, QAbstractAnimation* animation)
    : QObject(widget), widget_(widget), animation_(animation)
{
    widget_->installEventFilter(this);
    connect(&ModalLayers::instance(), &ModalLayers::changed, this, [this] { refresh(); });
    refresh();
}

void SeenAnimationGate::setWanted(bool wanted)
{
    wanted_ = wanted;
    refresh();
}

bool SeenAnimationGate::isSeen() const
{
    if (!widget_->isVisible()) {
        return false;
    }
    const QWidget* window = widget_->window();
    if (window->isMinimized()) {
        return false;
    }
    const QWindow* handle = window->windowHandle();
    // Without a platform window there is nothing to ask yet, and the widget counts as seen.
    if (handle != nullptr && ModalLayers::instance().lostExposure(handle)) {
        return false;
    }
    return !ModalLayers::instance().covers(widget_);
}

bool SeenAnimationGate::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
        // Shown in a window: its minimising and exposing count from now on.
        ModalLayers::instance().watchWindow(widget_->window());
        refresh();
        break;
    case QEvent::Hide:
    case QEvent::ParentChange:
        refresh();
        break;
    case QEvent::ChildAdded:
        // The style makes its animation when it first paints the widget and starts it right
        // after, maybe while the widget is covered (the barrier painted over it) or grabbed.
        if (animation_.isNull()) {
            if (auto* made = qobject_cast<QAbstractAnimation*>(static_cast<QChildEvent*>(event)->child())) {
                // Refresh acts only on events and signals, so a start made by the style in between
                // is caught here. The animation is left paused, and refresh resumes it once the
                // widget is seen.
                connect(made, &QAbstractAnimation::stateChanged, this, [this, made](QAbstractAnimation::State now) {
                    if (now == QAbstractAnimation::Running && !isSeen()) {
                        made->pause();
                    }
                });
            }
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void SeenAnimationGate::refresh()
{
    const bool run = wanted_ && isSeen();
    if (animation_) {
        apply(animation_, run);
        return;
    }
    // Direct children only: animations that belong to nested widgets are left alone.
    for (auto* animation : widget_->findChildren<QAbstractAnimation*>(Qt::FindDirectChildrenOnly)) {
        apply(animation, run);
    }
}

// An owned animation that is not wanted stops; one that is wanted but unseen pauses, so that it
// goes on where it stood. The style's animations only pause and resume: the style starts them.
void SeenAnimationGate::apply(QAbstractAnimation* animation, bool run) const
{
    const auto state = animation->state();
    if (run) {
        if (state == QAbstractAnimation::Paused) {
            animation->resume();
        } else if (state == QAbstractAnimation::Stopped && animation == animation_) {
            // A start from the stopped state begins at the first value again, unlike a resume: a
            // spinner paused at 120 degrees goes on from there, one that was stopped begins at 0.
            animation->start();
        }
        return;
    }
    if (animation == animation_ && !wanted_) {
        animation->stop();
    } else if (state == QAbstractAnimation::Running) {
        animation->pause();
    }
}

}  // namespace tolvane
