/*
 * Paints a text cursor whose opacity follows a looping animation. Each animation value requests a
 * repaint, and paintEvent reads the current value as the opacity; the gate is given the animation
 * to control.
 */
#include "features/meeting/presentation/widgets/blinking_cursor.h"

#include "core/widgets/feedback/seen_animation_gate.h"

#include <QPainter>

namespace tolvane {

BlinkingCursor::BlinkingCursor(QColor color, QWidget* parent) : QWidget(parent), color_(color)
{
    setObjectName(QStringLiteral("meeting_utterance_cursor"));
    QFont light = font();
    light.setPixelSize(14);
    light.setWeight(QFont::Light);
    setFont(light);
    fade_.setStartValue(0.0);
    // The peak at half of 1200 ms makes one loop rise and fall: 0.5 at 300 ms, 1.0 at 600 ms, 0.5
    // at 900 ms. Equal end values keep the restart from jumping.
    fade_.setKeyValueAt(0.5, 1.0);
    fade_.setEndValue(0.0);
    fade_.setDuration(1200);
    fade_.setLoopCount(-1);
    connect(&fade_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    new SeenAnimationGate(this, &fade_);
}

QSize BlinkingCursor::sizeHint() const
{
    return fontMetrics().size(Qt::TextSingleLine, QStringLiteral("▏"));
}

void BlinkingCursor::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setOpacity(fade_.currentValue().toDouble());
    painter.setPen(color_);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("▏"));
}

} // namespace tolvane
