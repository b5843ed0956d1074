/*
 * Draws the tile in logical points on a pixmap sized for the screen: the gradient box first, then
 * the glyph as icon-font text centred over it.
 */
#include "core/widgets/cards/gradient_glyph_tile.h"

#include "core/theme/app_icons.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace tolvane {

QPixmap gradientGlyphTilePixmap(const GradientGlyphTile& tile, qreal ratio)
{
    const int side = tile.side;
    // Sized in device pixels: a side of 40 at a ratio of 2 gives 80 by 80, and with the ratio set
    // before the painter opens, the drawing below still runs from 0 to 40.
    QPixmap pixmap(QSize(side, side) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, side, side);
    gradient.setColorAt(0, tile.from);
    gradient.setColorAt(1, tile.to);
    const QRectF box(0, 0, side, side);
    QPainterPath shape;
    shape.addRoundedRect(box, tile.radius, tile.radius);
    painter.fillPath(shape, gradient);
    painter.setFont(iconFont(tile.glyphSize));
    painter.setPen(tile.glyphColor);
    painter.drawText(box, Qt::AlignCenter, tile.glyph);
    return pixmap;
}

} // namespace tolvane
