#include "features/shell/presentation/widgets/glyph_painter.h"

#include "core/theme/app_icons.h"

#include <QPainter>

namespace tolvane {

void paintGlyph(QPainter& painter, const QString& glyph, const QRectF& box, double size, const QColor& color)
{
    painter.save();
    painter.setFont(iconFont(size));
    painter.setPen(color);
    painter.drawText(box, Qt::AlignCenter, glyph);
    painter.restore();
}

}  // namespace tolvane
