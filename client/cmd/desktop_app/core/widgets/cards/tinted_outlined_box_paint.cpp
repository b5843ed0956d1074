/*
 * Makes a fill and an outline from one colour, then draws both with a single call.
 */
#include "core/widgets/cards/tinted_outlined_box_paint.h"

#include <QPainter>
#include <QPen>

namespace tolvane {

void paintTintedOutlinedBox(QPainter& painter, const QRectF& bounds, const QColor& colour, double fillOpacity,
    double outlineOpacity, double radius)
{
    QColor fill = colour;
    // Replaces the colour's own alpha rather than scaling it: a half-transparent `colour` with a
    // fillOpacity of 0.1 fills at 0.1, not 0.05.
    fill.setAlphaF(fillOpacity);
    QColor outline = colour;
    outline.setAlphaF(outlineOpacity);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(outline, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

} // namespace tolvane
