/*
 * Paints a ring that is either a filled arc over a faint track or a turning open arc, depending on
 * whether fraction_ holds a value. The setters store state and request a repaint, while the gate
 * controls the animation whose value drives the turning arc.
 */
#include "features/conversation_tools/reference_files/action/download_progress_face.h"

#include "core/theme/app_icons.h"
#include "core/widgets/feedback/seen_animation_gate.h"
#include "core/widgets/theme/theme_context.h"

#include <QPainter>

namespace tolvane {

namespace {

constexpr double kStroke = 2;
constexpr int kPauseGlyphSize = 13;
constexpr int kTurnMs = 1000;
constexpr int kSpinSpanDegrees = 270;

} // namespace

DownloadProgressFace::DownloadProgressFace(QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(kSize, kSize);
    // Lets clicks through to the button beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    spin_.setStartValue(0.0);
    spin_.setEndValue(360.0);
    spin_.setDuration(kTurnMs);
    spin_.setLoopCount(-1);
    connect(&spin_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    gate_ = new SeenAnimationGate(this, &spin_);
}

void DownloadProgressFace::setFraction(std::optional<double> fraction)
{
    fraction_ = fraction;
    followSpin();
    update();
}

void DownloadProgressFace::setShowsPause(bool showsPause)
{
    showsPause_ = showsPause;
    update();
}

void DownloadProgressFace::followSpin()
{
    // Tests whether a value is present, not its size: a fraction of 0.0 shows an empty ring and
    // does not spin.
    gate_->setWanted(!fraction_);
}

void DownloadProgressFace::paintEvent(QPaintEvent*)
{
    const auto& scheme = themeOf(this).colorScheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen draws centred on its path, so half the stroke is kept free: a 22 pixel face gets a 20
    // pixel ring that is not clipped.
    const double inset = kStroke / 2;
    const QRectF ring = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    if (fraction_) {
        QColor track = scheme.primary;
        track.setAlphaF(0.2);
        painter.setPen(QPen(track, kStroke));
        painter.drawEllipse(ring);
        painter.setPen(QPen(scheme.primary, kStroke, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock. Starting at
        // 90 degrees and going negative fills clockwise from the top: 0.25 gives a span of -1440,
        // a quarter turn.
        painter.drawArc(ring, 90 * 16, -int(*fraction_ * 360 * 16));
    } else {
        painter.setPen(QPen(scheme.primary, kStroke, Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(ring, int(-spin_.currentValue().toDouble() * 16), kSpinSpanDegrees * 16);
    }
    if (showsPause_) {
        painter.setPen(scheme.primary);
        painter.setFont(iconFont(kPauseGlyphSize));
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("pause"));
    }
}

} // namespace tolvane
