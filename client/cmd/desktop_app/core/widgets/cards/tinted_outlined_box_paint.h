#pragma once

// A rounded box tinted by one colour: filled with it at one opacity and outlined with it at
// another. The 1-point outline is drawn half a point inside `bounds`, so it lies whole on the
// widget's pixels. The painter is left antialiased, with that pen and brush.
//
//   QPainter painter(this);
//   paintTintedOutlinedBox(painter, rect(), color_, kTintOpacity, kOutlineOpacity, kRadius);

#include <QColor>
#include <QRectF>

class QPainter;

namespace tolvane {

void paintTintedOutlinedBox(QPainter& painter, const QRectF& bounds, const QColor& colour, double fillOpacity,
    double outlineOpacity, double radius);

} // namespace tolvane
