/*
 * Paints a rounded box from a look worked out again at each paint, so new theme colours need only
 * a repaint, and reports left clicks released inside it.
 */
#include "features/lan_share/presentation/common/lan_tinted_box.h"

#include "core/widgets/rounded_box.h"
#include "core/widgets/theme_context.h"

#include <QMouseEvent>
#include <QPainter>

namespace tolvane {

QColor lanAlpha(QColor color, double opacity)
{
    // Scales the alpha the colour already has: 0.5 on a colour at 0.4 gives 0.2.
    color.setAlphaF(color.alphaF() * opacity);
    return color;
}

LanTintedBox::LanTintedBox(LookFn look, QWidget* parent) : QWidget(parent), look_(std::move(look)) {}

void LanTintedBox::setLook(LookFn look)
{
    look_ = std::move(look);
    update();
}

void LanTintedBox::paintEvent(QPaintEvent*)
{
    const Look look = look_(themeOf(this));
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintRoundedBox(painter, rect(), look.radius, look.fill, look.border);
}

void LanTintedBox::mouseReleaseEvent(QMouseEvent* event)
{
    // The widget that took the press also gets its release, so one dragged off the box must be
    // ruled out here.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}

} // namespace tolvane
