#pragma once

// Shared drawing of the image-tool kit: the soft shadow and the sizes the kit's parts agree on.

#include "core/widgets/gradient_icon_badge.h"
#include "core/widgets/tool_page/tool_page_colors.h"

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

// A soft shadow or glow under a rounded box: translucent boxes widening across the blur stand in
// for a gaussian blur. `color` carries the shadow's opacity.
void paintSoftShadow(QPainter& painter, const QRectF& box, double radius, QColor color, double blur,
                     double spread = 0, QPointF offset = {});
// The badge, its gradient and the card and divider colours are the design system's; the kit's
// parts name them as their own.
using tolvane::cardColor;
using tolvane::dividerColor;
using tolvane::iconBadge;
using tolvane::paintGradientBadge;

}  // namespace kit
}  // namespace tolvane
