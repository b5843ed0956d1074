#include "core/widgets/cards/soft_shadow.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tolvane {

void paintSoftShadow(QPainter& painter, const QRectF& box, double radius, QColor color, double blur, double spread,
                     QPointF offset)
{
    if (color.alphaF() <= 0 || box.isEmpty()) {
        return;
    }
    constexpr int kLayers = 8;
    // Layers overlap toward the box, so each carries the share that adds up to the full opacity.
    const double total = color.alphaF();
    color.setAlphaF(1.0 - std::pow(1.0 - total, 1.0 / kLayers));
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    const QRectF base = box.translated(offset);
    for (int i = 0; i < kLayers; ++i) {
        // From half the blur inside the spread edge to a full blur outside it.
        const double grow = spread + blur * (-0.5 + 1.5 * (i + 0.5) / kLayers);
        const QRectF layer = base.adjusted(-grow, -grow, grow, grow);
        if (layer.isEmpty()) {
            continue;
        }
        const double r = std::max(0.0, radius + grow);
        painter.drawRoundedRect(layer, r, r);
    }
    painter.restore();
}

}  // namespace tolvane
