/*
 * A horizontal slider that goes straight to the pointer and paints itself in the theme's colours.
 * Mouse handling and painting both measure along a track inset by the thumb's radius at each end,
 * so the thumb lands under the pointer up to rounding; a change to one needs the same change in
 * the other.
 */
#include "features/image_tools/presentation/widgets/kit_controls.h"

#include "core/widgets/theme/theme_context.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tolvane {

namespace {

constexpr double kTrackHeight = 6;
constexpr double kThumbRadius = 10;

}  // namespace

KitSlider::KitSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedHeight(int(2 * kThumbRadius + 8));
}

QSize KitSlider::sizeHint() const
{
    return {200, int(2 * kThumbRadius + 8)};
}

int KitSlider::valueAt(double x) const
{
    const double left = kThumbRadius;
    // At least 1, so a very narrow widget doesn't divide by zero.
    const double span = std::max(1.0, width() - 2 * kThumbRadius);
    const double t = std::clamp((x - left) / span, 0.0, 1.0);
    // With a width of 220 and a range of 0 to 100 the span is 200, so x = 60 gives t = 0.25 and
    // the value 25.
    return minimum() + int(std::lround(t * (maximum() - minimum())));
}

void KitSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        setSliderDown(true);
        setValue(valueAt(event->position().x()));
        event->accept();
        return;
    }
    QSlider::mousePressEvent(event);
}

void KitSlider::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton) {
        // A drag past either end stays at that end's value, as valueAt clamps.
        setValue(valueAt(event->position().x()));
        event->accept();
        return;
    }
    QSlider::mouseMoveEvent(event);
}

void KitSlider::paintEvent(QPaintEvent*)
{
    const ThemeData& theme = themeOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double span = std::max(1.0, width() - 2 * kThumbRadius);
    // An empty range puts the thumb at the left end and avoids dividing by zero.
    const double t = maximum() > minimum() ? double(value() - minimum()) / (maximum() - minimum()) : 0;
    const double cy = height() / 2.0;
    const QRectF track(kThumbRadius, cy - kTrackHeight / 2, span, kTrackHeight);
    QColor rest = theme.colorScheme.primary;
    rest.setAlphaF(0.24);
    painter.setPen(Qt::NoPen);
    painter.setBrush(rest);
    painter.drawRoundedRect(track, kTrackHeight / 2, kTrackHeight / 2);
    painter.setBrush(isEnabled() ? theme.colorScheme.primary : theme.colorScheme.onSurfaceVariant);
    painter.drawRoundedRect(QRectF(track.left(), track.top(), span * t, kTrackHeight), kTrackHeight / 2, kTrackHeight / 2);
    const QPointF thumb(kThumbRadius + span * t, cy);
    if (hasFocus() || isSliderDown()) {
        QColor halo = theme.colorScheme.primary;
        halo.setAlphaF(0.12);
        painter.setBrush(halo);
        // The radius of 14 just fits the fixed height of 28.
        painter.drawEllipse(thumb, kThumbRadius + 4, kThumbRadius + 4);
    }
    // Set again because the halo may have changed the brush.
    painter.setBrush(isEnabled() ? theme.colorScheme.primary : theme.colorScheme.onSurfaceVariant);
    painter.drawEllipse(thumb, kThumbRadius, kThumbRadius);
}

}  // namespace tolvane
