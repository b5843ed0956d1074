#include "core/widgets/window/rounded_window_mask.h"

#include <QPainterPath>
#include <QPolygon>
#include <QWidget>

namespace tolvane {

QRegion roundedRegion(const QSize& size, double radius)
{
    QPainterPath shape;
    shape.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), radius, radius);
    return QRegion(shape.toFillPolygon().toPolygon());
}

void applyRoundedMask(QWidget* widget, double radius)
{
    widget->setMask(roundedRegion(widget->size(), radius));
}

}  // namespace tolvane
