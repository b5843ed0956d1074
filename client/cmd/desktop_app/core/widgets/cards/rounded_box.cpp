/*
 * Fills and then strokes one shared path, between a save and a restore that give the caller's
 * painter back its state.
 */
#include "core/widgets/cards/rounded_box.h"

#include <QPainterPath>

namespace tolvane {

void paintRoundedBox(QPainter& painter, const QRectF& rect, double radius, const QBrush& fill,
                     const BorderSide& border)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // A stroke straddles its path, so the path moves in by half the width: with a border of 2, a
    // box from 0 to 100 has its path from 1 to 99 and its stroke reaches exactly 0 and 100.
    const double inset = border.width / 2;
    QPainterPath path;
    path.addRoundedRect(rect.adjusted(inset, inset, -inset, -inset), radius, radius);
    painter.fillPath(path, fill);
    if (border.width > 0 && border.color.alpha() > 0) {
        // The outline alone: drawPath fills with whatever brush the caller left set.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(border.color, border.width));
        painter.drawPath(path);
    }
    painter.restore();
}

}  // namespace tolvane
