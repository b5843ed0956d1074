/*
 * Draws the button's icon again on every change that affects it: a step of the animation, the busy
 * state, the idle icon, the colour or the theme. All of these end in paint, which picks the arc or
 * the idle icon from the current state. The gate alone starts and stops the animation, so the busy
 * state goes through it.
 */
#include "core/widgets/feedback/button_busy_icon.h"

#include "core/widgets/input/app_buttons.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/feedback/seen_animation_gate.h"
#include "core/widgets/theme/theme_watch.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPixmap>

namespace tolvane {

namespace {

constexpr int kTurnMs = 1000;
constexpr int kArcSpanDegrees = 270;
constexpr double kStroke = 2;

}  // namespace

ButtonBusyIcon::ButtonBusyIcon(QAbstractButton* button, AppIcon idleIcon)
    : QObject(button), button_(button), idleIcon_(idleIcon)
{
    setUp();
    paint();
}

ButtonBusyIcon::ButtonBusyIcon(QAbstractButton* button, QString idleGlyph) : ButtonBusyIcon(button, AppIcon::hourglass)
{
    // The delegated constructor has already painted the hourglass; this second paint replaces it,
    // as a glyph name takes precedence over the role icon.
    idleGlyph_ = std::move(idleGlyph);
    paint();
}

ButtonBusyIcon::ButtonBusyIcon(QAbstractButton* button)
    : QObject(button), button_(button), idleIcon_(AppIcon::hourglass), drawsIdle_(false)
{
    setUp();
}

void ButtonBusyIcon::setUp()
{
    spin_.setStartValue(0.0);
    spin_.setEndValue(360.0);
    spin_.setDuration(kTurnMs);
    spin_.setLoopCount(-1);
    connect(&spin_, &QVariantAnimation::valueChanged, this, [this] { paint(); });
    button_->setIconSize(QSize(kIconSize, kIconSize));
    gate_ = new SeenAnimationGate(button_, &spin_);
    // A gate wants its animation from the start, so it is told otherwise until the button is busy.
    gate_->setWanted(false);
    watchTheme(button_, this, [this] { paint(); });
}

void ButtonBusyIcon::setForeground(const QColor& colour)
{
    if (colour == foreground_) {
        return;
    }
    foreground_ = colour;
    paint();
}

void ButtonBusyIcon::setBusy(bool busy)
{
    if (busy == busy_) {
        return;
    }
    busy_ = busy;
    gate_->setWanted(busy_);
    // Paints at once in both directions: a button that is out of sight gets a still arc, and one
    // that is done gets its idle icon back.
    paint();
}

void ButtonBusyIcon::setIdleIcon(AppIcon icon)
{
    idleIcon_ = icon;
    // A glyph name left here would win over the new icon in paint.
    idleGlyph_.clear();
    if (!busy_) {
        paint();
    }
}

void ButtonBusyIcon::paint()
{
    const QColor colour = foreground_.isValid() ? foreground_ : buttonForegroundOf(button_);
    const qreal ratio = button_->devicePixelRatioF();
    if (!busy_) {
        if (!drawsIdle_) {
            return;
        }
        button_->setIcon(QIcon(idleGlyph_.isEmpty() ? iconPixmap(idleIcon_, kIconSize, colour, ratio)
                                                    : glyphPixmap(idleGlyph_, kIconSize, colour, ratio)));
        return;
    }
    // Sized in device pixels but drawn in logical ones: at a ratio of 2 the pixmap is 36 pixels
    // wide and the painter still sees 18.
    QPixmap frame(QSize(kIconSize, kIconSize) * ratio);
    frame.setDevicePixelRatio(ratio);
    frame.fill(Qt::transparent);
    QPainter painter(&frame);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, kStroke, Qt::SolidLine, Qt::RoundCap));
    const double inset = kStroke / 2 + 1;
    const QRectF arc = QRectF(0, 0, kIconSize, kIconSize).adjusted(inset, inset, -inset, -inset);
    // Angles count in sixteenths of a degree and grow counter-clockwise, so the minus turns the
    // arc clockwise: 90 degrees gives -1440.
    painter.drawArc(arc, int(-spin_.currentValue().toDouble() * 16), kArcSpanDegrees * 16);
    painter.end();
    button_->setIcon(QIcon(frame));
}

}  // namespace tolvane
