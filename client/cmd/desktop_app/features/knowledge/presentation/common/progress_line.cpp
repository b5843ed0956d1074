/*
 * Paints a horizontal progress bar and a progress ring from a fraction between 0 and 1. Both clamp
 * the value on construction and in setValue(), so the painting code can rely on the range; setters
 * store and request a repaint, and colours are resolved from the theme while painting.
 */
#include "features/knowledge/presentation/common/progress_line.h"

#include "core/widgets/theme/theme_context.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tolvane {

namespace {

double clampUnit(double value)
{
    // NaN is handled first because std::clamp would pass it through; 0 / 0 pages thus shows as no
    // progress.
    return std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 1.0);
}

} // namespace

ProgressLine::ProgressLine(double value, int height, ColorFn foreground, ColorFn background, QWidget* parent)
    : QWidget(parent)
    , value_(clampUnit(value))
    , foreground_(std::move(foreground))
    , background_(std::move(background))
{
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ProgressLine::setValue(double value)
{
    value_ = clampUnit(value);
    update();
}

void ProgressLine::setForeground(ColorFn foreground)
{
    foreground_ = std::move(foreground);
    update();
}

void ProgressLine::paintEvent(QPaintEvent*)
{
    const ThemeData& theme = themeOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const double radius = height() / 2.0;
    painter.setBrush(background_(theme));
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
    // At zero only the track is drawn.
    if (value_ <= 0)
        return;
    painter.setBrush(foreground_(theme));
    // The fill is a share of the width: 0.25 of 200 px paints 50 px.
    painter.drawRoundedRect(QRectF(0, 0, width() * value_, height()), radius, radius);
}

ProgressRing::ProgressRing(double value, int diameter, ColorFn foreground, QWidget* parent)
    : QWidget(parent)
    , value_(clampUnit(value))
    , foreground_(std::move(foreground))
{
    setFixedSize(diameter, diameter);
}

void ProgressRing::setValue(double value)
{
    value_ = clampUnit(value);
    update();
}

void ProgressRing::paintEvent(QPaintEvent*)
{
    const ThemeData& theme = themeOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double stroke = 2.5;
    // A pen is centred on its outline, so the box is inset to keep the stroke inside the widget: a
    // diameter of 20 leaves a box of 15.
    const QRectF box = QRectF(rect()).adjusted(stroke, stroke, -stroke, -stroke);
    QColor track = foreground_(theme);
    // The track is the foreground colour at 20 % opacity, so the ring needs no second colour.
    track.setAlphaF(0.2F);
    painter.setPen(QPen(track, stroke));
    painter.drawEllipse(box);
    painter.setPen(QPen(foreground_(theme), stroke, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. 90 * 16
    // starts at the top and the negative span runs clockwise: 0.25 gives -1440, a quarter turn.
    painter.drawArc(box, 90 * 16, -int(360 * 16 * value_));
}

} // namespace tolvane
