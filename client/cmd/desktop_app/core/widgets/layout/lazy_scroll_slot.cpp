/*
 * Holds a placeholder's height in a scrolling list and builds the real content once the slot comes
 * near the viewport. Showing, moving, scrolling and resizing the viewport all lead to
 * scheduleCheck(), which folds them into one deferred buildIfNear(). Once there is content, every
 * check returns early.
 */
#include "core/widgets/layout/lazy_scroll_slot.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QLayout>
#include <QScrollBar>
#include <QTimer>

namespace tolvane {

LazyScrollSlot::LazyScrollSlot(Builder build, int placeholderHeight, QWidget* parent)
    : DeferredWidget(std::move(build), parent)
    , placeholderHeight_(placeholderHeight)
{
}

QSize LazyScrollSlot::sizeHint() const
{
    return content() ? DeferredWidget::sizeHint() : QSize(0, placeholderHeight_);
}

QSize LazyScrollSlot::minimumSizeHint() const
{
    return content() ? DeferredWidget::minimumSizeHint() : QSize(0, placeholderHeight_);
}

void LazyScrollSlot::showEvent(QShowEvent* event)
{
    // Not the base's build on show: being shown in a list says nothing about being in view.
    QWidget::showEvent(event);
    if (content())
        return;
    watchScrollArea();
    // With no scroll area among the ancestors, nothing would ever trigger a later check, so the
    // content is built now.
    if (!area_) {
        ensureBuilt();
        return;
    }
    scheduleCheck();
}

void LazyScrollSlot::moveEvent(QMoveEvent* event)
{
    DeferredWidget::moveEvent(event);
    scheduleCheck();
}

bool LazyScrollSlot::eventFilter(QObject* watched, QEvent* event)
{
    if (area_ && watched == area_->viewport() && event->type() == QEvent::Resize)
        scheduleCheck();
    return DeferredWidget::eventFilter(watched, event);
}

void LazyScrollSlot::scheduleCheck()
{
    if (checkPending_ || content())
        return;
    checkPending_ = true;
    // A slot is shown, and moved to where a widget starts, before its layout places it: measured
    // then, every slot of a new list would seem to be in view.
    QTimer::singleShot(0, this, [this] {
        checkPending_ = false;
        // Settles a pending layout of the parent first, so that the position measured is the final
        // one.
        if (QWidget* parent = parentWidget(); parent && parent->layout())
            parent->layout()->activate();
        buildIfNear();
    });
}

void LazyScrollSlot::watchScrollArea()
{
    if (area_)
        return;
    for (QWidget* up = parentWidget(); up; up = up->parentWidget()) {
        if (auto* area = qobject_cast<QAbstractScrollArea*>(up)) {
            area_ = area;
            break;
        }
    }
    if (!area_)
        return;
    connect(area_->verticalScrollBar(), &QScrollBar::valueChanged, this, &LazyScrollSlot::scheduleCheck);
    connect(area_->horizontalScrollBar(), &QScrollBar::valueChanged, this, &LazyScrollSlot::scheduleCheck);
    area_->viewport()->installEventFilter(this);
}

void LazyScrollSlot::buildIfNear()
{
    // A slot hidden by now is left alone; its next showEvent() schedules another check.
    if (content() || !area_ || !isVisible())
        return;
    QWidget* viewport = area_->viewport();
    // The slot's place in viewport coordinates, so scrolling is already counted in. In a viewport
    // 600 high, a slot starting at y = 700 is built, as the band reaches 160 further down; one at
    // 800 waits.
    const QRect place(mapTo(viewport, QPoint(0, 0)), size());
    if (!place.intersects(viewport->rect().adjusted(-kMargin, -kMargin, kMargin, kMargin)))
        return;
    viewport->removeEventFilter(this);
    disconnect(area_->verticalScrollBar(), nullptr, this, nullptr);
    disconnect(area_->horizontalScrollBar(), nullptr, this, nullptr);
    ensureBuilt();
    // The size hints switch from the placeholder to the content here, so the parent layout has to
    // ask for them again.
    updateGeometry();
    emit built();
}

} // namespace tolvane
