#pragma once

// The gradient icon badge of tool page and panel headings: a rounded box filled with the primary
// container to secondary container gradient, the glyph in the primary colour at its centre.
//
//   row->addWidget(iconBadge(QStringLiteral("tune"), 20, 8));

#include <QRectF>
#include <QString>

class QPainter;
class QWidget;

namespace tolvane {

struct ThemeData;

// A rounded box filled with the primary container to secondary container gradient.
void paintGradientBadge(QPainter& painter, const QRectF& rect, double radius, const ThemeData& theme);
// A fixed-size gradient badge (the glyph size and 16 more on a side) holding a glyph in the
// primary colour; clicks pass through it.
QWidget* iconBadge(const QString& glyph, double glyphSize, double radius, QWidget* parent = nullptr);

}  // namespace tolvane
