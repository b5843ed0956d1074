#pragma once

// Shared drawing of the image-tool kit: the gradient icon badge of page and panel headings, the
// card and divider colours, and the sizes the kit's parts agree on.

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>

class QPainter;
class QWidget;

namespace tolvane {

struct ThemeData;

namespace kit {

constexpr int kCompactWidth = 600;
constexpr int kMediumWidth = 900;
constexpr int kWideWidth = 1200;
constexpr int kPanelPadding = 20;
constexpr int kSectionGap = 16;

QColor cardColor(const ThemeData& theme);
QColor dividerColor(const ThemeData& theme);
// A rounded box filled with the primary container to secondary container gradient.
void paintGradientBadge(QPainter& painter, const QRectF& rect, double radius, const ThemeData& theme);
// A soft shadow or glow under a rounded box: translucent boxes widening across the blur stand in
// for a gaussian blur. `color` carries the shadow's opacity.
void paintSoftShadow(QPainter& painter, const QRectF& box, double radius, QColor color, double blur,
                     double spread = 0, QPointF offset = {});
// A fixed-size gradient badge holding a glyph in the primary colour.
QWidget* iconBadge(const QString& glyph, double glyphSize, double radius, QWidget* parent = nullptr);

}  // namespace kit
}  // namespace tolvane
