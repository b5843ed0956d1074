/*
 * Fills an area with the centred part of a picture that has the area's proportions, so nothing is
 * stretched.
 */
#include "core/widgets/file_tiles/tile_painting.h"

#include <QPainter>

#include <algorithm>

namespace tolvane {

void paintCoveringPicture(QPainter& painter, const QRectF& area, const QImage& picture)
{
    if (picture.isNull() || area.isEmpty()) {
        return;
    }
    // The part of the picture of the area's shape, centred.
    const QSizeF size = picture.size();
    // The larger ratio leaves no gap: a 200x200 picture in a 100x50 area gives 0.5, so the source
    // is 200x100 starting at (0, 50).
    const double scale = std::max(area.width() / size.width(), area.height() / size.height());
    const QSizeF shown(area.width() / scale, area.height() / scale);
    const QRectF source(QPointF((size.width() - shown.width()) / 2, (size.height() - shown.height()) / 2), shown);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(area, picture, source);
    painter.restore();
}

}  // namespace tolvane
