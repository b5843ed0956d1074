/*
 * Paints an arc whose start angle comes from an endless animation. Each animation step only asks
 * for a repaint, and paintEvent reads the current angle, stroke and colour. The gate, a child of
 * the widget, starts and pauses the animation.
 */
#include "core/widgets/feedback/circular_progress.h"

#include "core/widgets/feedback/seen_animation_gate.h"
#include "core/widgets/theme/theme_context.h"

#include <QPainter>

#include <cmath>

namespace tolvane {

namespace {

constexpr int turnMs = 1000;
constexpr int arcSpanDegrees = 270;

}  // namespace

CircularProgress::CircularProgress(double diameter, double stroke, QColor color, QWidget* parent)
    : QWidget(parent), color_(std::move(color))
{
    setDiameter(diameter, stroke);
    spin_.setStartValue(0.0);
    spin_.setEndValue(360.0);
    spin_.setDuration(turnMs);
    spin_.setLoopCount(-1);
    connect(&spin_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    new SeenAnimationGate(this, &spin_);
}

CircularProgress::CircularProgress(double diameter, double stroke, std::function<QColor(const ThemeData&)> color,
                                   QWidget* parent)
    : CircularProgress(diameter, stroke, QColor(), parent)
{
    // When set, this function wins over the fixed colour, which stays invalid in this form.
    themed_ = std::move(color);
}

void CircularProgress::setDiameter(double diameter, double stroke)
{
    diameter_ = diameter;
    stroke_ = stroke;
    // Rounds up so that a fractional diameter is not cut off: 22.5 gives a 23 pixel square.
    setFixedSize(int(std::ceil(diameter)), int(std::ceil(diameter)));
    update();
}

void CircularProgress::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(themed_ ? themed_(themeOf(this)) : color_, stroke_, Qt::SolidLine, Qt::RoundCap));
    // The pen straddles its path, so half the stroke is taken off each side to keep the arc inside
    // the widget.
    const double inset = stroke_ / 2;
    const QRectF arc = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    const int start = int(-spin_.currentValue().toDouble() * 16);
    painter.drawArc(arc, start, arcSpanDegrees * 16);
}

}  // namespace tolvane
