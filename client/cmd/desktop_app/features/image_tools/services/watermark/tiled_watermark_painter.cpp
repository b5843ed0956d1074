/*
 * Repeats one bold text on a grid reaching from minus one to twice the given size on both axes,
 * and compares text, size and colour to tell whether a new painter would draw something different.
 */
#include "features/image_tools/services/watermark/tiled_watermark_painter.h"

#include <QFontMetricsF>
#include <QPainter>

namespace tolvane {

void TiledWatermarkPainter::paint(QPainter& painter, QSizeF size) const
{
    QFont font = painter.font();
    // Truncates, so 24.9 becomes 24; Qt rejects pixel sizes below 1.
    font.setPixelSize(std::max(1, int(fontSize_)));
    font.setWeight(QFont::Bold);
    const QFontMetricsF metrics(font);
    // At least kGap, so the loops end even for an empty text.
    const double stepX = metrics.horizontalAdvance(text_) + kGap;
    const double stepY = metrics.height() + kGap;
    painter.save();
    painter.setFont(font);
    painter.setPen(color_);
    for (double x = -size.width(); x < 2 * size.width(); x += stepX) {
        for (double y = -size.height(); y < 2 * size.height(); y += stepY) {
            // drawText takes the baseline; adding the ascent makes y the line's top.
            painter.drawText(QPointF(x, y + metrics.ascent()), text_);
        }
    }
    painter.restore();
}

bool TiledWatermarkPainter::shouldRepaint(const TiledWatermarkPainter& previous) const
{
    return text_ != previous.text_ || fontSize_ != previous.fontSize_ || color_ != previous.color_;
}

}  // namespace tolvane
