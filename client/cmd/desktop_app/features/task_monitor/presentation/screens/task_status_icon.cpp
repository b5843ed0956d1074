/*
 * Draws the glyph of a task status in its colour and rotates it while the task is processing.
 * setStatus tells the gate whether turning is wanted, the gate is given the animation to drive,
 * and each animation step asks for a repaint that reads the current angle.
 */
#include "features/task_monitor/presentation/screens/task_status_icon.h"

#include "features/task_monitor/presentation/screens/task_monitor_texts.h"

#include "core/theme/app_icons.h"
#include "core/widgets/feedback/seen_animation_gate.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"

#include <QPainter>

#include <cmath>

namespace tolvane {

TaskStatusIcon::TaskStatusIcon(MonitorTaskStatus status, double size, QWidget* parent)
    : QWidget(parent), status_(status), size_(size)
{
    // Rounded up so that a fractional size is not cut off: 14.5 gives a widget of 15.
    setFixedSize(int(std::ceil(size)), int(std::ceil(size)));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    turn_.setStartValue(0.0);
    turn_.setEndValue(360.0);
    turn_.setDuration(kTurnMs);
    // Endless, so the turning ends when the animation is stopped, not by itself.
    turn_.setLoopCount(-1);
    connect(&turn_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    gate_ = new SeenAnimationGate(this, &turn_);
    watchTheme(this, [this] { update(); });
    // Has to come after the gate is made, because setStatus uses it.
    setStatus(status);
}

void TaskStatusIcon::setStatus(MonitorTaskStatus status)
{
    status_ = status;
    gate_->setWanted(status == MonitorTaskStatus::processing);
    update();
}

QSize TaskStatusIcon::sizeHint() const
{
    return {int(std::ceil(size_)), int(std::ceil(size_))};
}

void TaskStatusIcon::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The angle counts only while the animation runs; a stopped one may hold a value midway, and
    // the next status glyph would be drawn tilted.
    if (isTurning()) {
        // Moves the origin to the centre and back, so the glyph turns about its middle and not
        // about the top left corner.
        painter.translate(width() / 2.0, height() / 2.0);
        painter.rotate(turn_.currentValue().toDouble());
        painter.translate(-width() / 2.0, -height() / 2.0);
    }
    painter.setFont(iconFont(size_));
    painter.setPen(taskStatusColor(status_, statusVisual(this)));
    painter.drawText(QRectF(0, 0, size_, size_), Qt::AlignCenter, taskStatusGlyph(status_));
}

} // namespace tolvane
