/*
 * Switches a page between its usable content and an overlay laid over it. setProcessing acts on a
 * change of state through enter() and leave(), which also disable and enable the child. Both move
 * the focus on a later event loop turn and check processing_ again there, so a switch back in
 * between drops the outdated move. An event filter on the overlay turns Escape into the stored
 * cancel action.
 */
#include "core/widgets/tool_page/overlay_focus_boundary.h"

#include "core/widgets/layout/box_layout.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

namespace tolvane {

OverlayFocusBoundary::OverlayFocusBoundary(QWidget* child, OverlayBuilder overlayBuilder, QString overlayKey, QWidget* parent)
    : QWidget(parent), child_(child), overlayBuilder_(std::move(overlayBuilder)), overlayKey_(std::move(overlayKey))
{
    auto* column = columnLayout(this, {0, 0, 0, 0});
    column->addWidget(child_);
}

void OverlayFocusBoundary::setProcessing(bool processing, std::function<void()> onCancel)
{
    // Stored before the state check, so a call that repeats the current state still replaces the
    // action Escape runs.
    onCancel_ = std::move(onCancel);
    if (processing == processing_) {
        return;
    }
    processing_ = processing;
    if (processing) {
        enter();
    } else {
        leave();
    }
}

void OverlayFocusBoundary::enter()
{
    QWidget* focused = QApplication::focusWidget();
    // Read before the child is disabled, since Qt takes the focus away from a disabled widget.
    // Focus outside this boundary is not remembered, so leave() then moves nothing.
    remembered_ = focused && focused != overlay_ && isAncestorOf(focused) ? focused : nullptr;
    // Keyboard and assistive technology reach only the overlay while a run is waited for.
    child_->setEnabled(false);
    // Made for the first wait and shown again for each one after it.
    if (!made_) {
        made_ = new QWidget(this);
        made_->setObjectName(overlayKey_);
        made_->setFocusPolicy(Qt::StrongFocus);
        made_->installEventFilter(this);
        if (overlayBuilder_) {
            if (QWidget* content = overlayBuilder_(made_)) {
                auto* box = columnLayout(made_, {0, 0, 0, 0});
                box->addWidget(content);
            }
        }
    }
    overlay_ = made_;
    overlay_->setGeometry(rect());
    overlay_->show();
    overlay_->raise();
    QPointer<OverlayFocusBoundary> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self && self->processing_ && self->overlay_) {
            self->overlay_->setFocus(Qt::OtherFocusReason);
        }
    });
}

void OverlayFocusBoundary::leave()
{
    // The guarded copy travels into the timer and turns null if the widget is deleted before it
    // fires.
    QPointer<QWidget> taken = remembered_;
    remembered_ = nullptr;
    if (overlay_) {
        overlay_->hide();
        overlay_ = nullptr;
    }
    child_->setEnabled(true);
    QPointer<OverlayFocusBoundary> self(this);
    QTimer::singleShot(0, this, [self, taken] {
        if (!self || self->processing_ || !taken) {
            return;
        }
        if (taken->isVisible() && taken->isEnabled() && taken->focusPolicy() != Qt::NoFocus) {
            taken->setFocus(Qt::OtherFocusReason);
        }
    });
}

void OverlayFocusBoundary::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A hidden overlay is skipped here; enter() fits it to the current size when it is shown
    // again.
    if (overlay_) {
        overlay_->setGeometry(rect());
    }
}

bool OverlayFocusBoundary::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == overlay_ && overlay_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            // On a copy: the cancel may hand the boundary another action.
            if (const std::function<void()> action = onCancel_) {
                action();
            }
            // Consumed even when no cancel action is set.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace tolvane
