/*
 * Paints a picture through a rounded clip path onto a transparent square pixmap.
 */
#include "features/image_tools/presentation/pages/composition_common/rounded_cover.h"

#include "core/picture/shown_picture.h"

#include <QPainter>
#include <QPainterPath>

namespace tolvane {

QPixmap roundedCover(const QImage& picture, int side, qreal radius)
{
    QPixmap square(side, side);
    // A new QPixmap holds undefined pixels, so without this fill the area outside the clip would
    // show garbage.
    square.fill(Qt::transparent);
    QPainter painter(&square);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, side, side), radius, radius);
    painter.setClipPath(clip);
    if (!picture.isNull()) {
        painter.drawImage(QRectF(0, 0, side, side), fitPicture(picture, {side, side}, PictureFit::fill));
    }
    return square;
}

}  // namespace tolvane
