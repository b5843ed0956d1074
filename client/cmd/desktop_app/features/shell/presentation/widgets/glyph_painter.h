#pragma once

// Draws one Material Icons glyph, given by its ligature name, centred in a box.

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

namespace tolvane {

void paintGlyph(QPainter& painter, const QString& glyph, const QRectF& box, double size, const QColor& color);

}  // namespace tolvane
