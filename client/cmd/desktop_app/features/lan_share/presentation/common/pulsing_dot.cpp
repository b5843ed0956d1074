/*
 * Draws a dot with a looping halo whose progress is a value running from 0 to 1. The active flag
 * and the reduced-motion setting meet in syncAnimation, which hands the combined wish to the gate;
 * nothing here starts the pulse directly. Each new value asks for a repaint, and painting reads
 * the current value back.
 */
#include "features/lan_share/presentation/common/pulsing_dot.h"

#include "core/platform/motion/reduced_motion.h"
#include "core/widgets/feedback/seen_animation_gate.h"
#include "core/widgets/theme/theme_context.h"

#include <QEasingCurve>
#include <QPainter>

namespace tolvane {

namespace {
double easeOut(double t)
{
    return QEasingCurve(QEasingCurve::OutCubic).valueForProgress(t);
}
} // namespace

PulsingDot::PulsingDot(ColorFn color, bool active, QWidget* parent)
    : QWidget(parent), color_(std::move(color)), active_(active)
{
    setFixedSize(16, 16);
    setAccessibleName(QString());
    setFocusPolicy(Qt::NoFocus);
    pulse_.setStartValue(0.0);
    pulse_.setEndValue(1.0);
    pulse_.setDuration(1500);
    pulse_.setLoopCount(-1);
    connect(&pulse_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    // Must exist before the first syncAnimation, which uses it without a null check.
    gate_ = new SeenAnimationGate(this, &pulse_);
    syncAnimation();
    // Decoration that moves follows the desktop's reduced-motion setting.
    followReducedMotion(this, [this](bool reduced) { setReducedMotion(reduced); });
}

void PulsingDot::setActive(bool active)
{
    active_ = active;
    syncAnimation();
}

void PulsingDot::setReducedMotion(bool reduced)
{
    reducedMotion_ = reduced;
    syncAnimation();
}

double PulsingDot::haloScale(double t)
{
    return 1.0 + easeOut(t);
}

double PulsingDot::haloOpacity(double t)
{
    // At t = 0.5 the eased value is 0.875, so the opacity is already down to 0.075 while the scale
    // has reached 1.875.
    return 0.6 * (1.0 - easeOut(t));
}

void PulsingDot::syncAnimation()
{
    const bool wanted = active_ && !reducedMotion_;
    gate_->setWanted(wanted);
    if (!wanted) {
        // Rewinds, so that the next pulse starts from a small, strong halo and not from where the
        // last one stopped.
        pulse_.setCurrentTime(0);
    }
    update();
}

void PulsingDot::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QColor color = color_(themeOf(this));
    const QPointF centre(8, 8);
    if (isPulsing()) {
        const double t = pulse_.currentValue().toDouble();
        QColor halo = color;
        halo.setAlphaF(float(haloOpacity(t)));
        painter.setBrush(halo);
        // The radius runs from 4 to 8, which just fills the 16-point widget from its centre; a
        // larger scale would be clipped.
        const double radius = 4 * haloScale(t);
        painter.drawEllipse(centre, radius, radius);
    }
    painter.setBrush(color);
    painter.drawEllipse(centre, 4.0, 4.0);
}

} // namespace tolvane
