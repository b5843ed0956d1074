/*
 * Steps across the area from its top-left corner with integer counters beside the floating
 * offsets, so a square's colour rests on exact parity; an empty area paints nothing.
 */
#include "features/image_tools/presentation/widgets/checkerboard_painter.h"

#include <QPainter>

namespace tolvane {

void CheckerboardPainter::paint(QPainter& painter, const QRectF& area)
{
    int row = 0;
    for (double y = 0; y < area.height(); y += kSquare, ++row) {
        int column = 0;
        for (double x = 0; x < area.width(); x += kSquare, ++column) {
            const QColor colour = (column + row) % 2 == 1 ? QColor(Qt::white) : QColor::fromRgba(0xFFBDBDBD);
            painter.fillRect(QRectF(area.left() + x, area.top() + y, kSquare, kSquare), colour);
        }
    }
}

}  // namespace tolvane
