#pragma once

// A soft shadow or glow under a rounded box: translucent boxes widening across the blur stand in
// for a gaussian blur. `color` carries the shadow's opacity.
//
//   paintSoftShadow(painter, card, 16, QColor(0, 0, 0, 30), 12, 0, {0, 4});

#include <QColor>
#include <QPointF>
#include <QRectF>

class QPainter;

namespace tolvane {

void paintSoftShadow(QPainter& painter, const QRectF& box, double radius, QColor color, double blur,
                     double spread = 0, QPointF offset = {});

}  // namespace tolvane
