/*
 * Paints one tile of the stitch grid from its record and tells where the tile's parts lie. The
 * geometry and the texts come from small methods that paint() itself uses, so what is reported
 * about a tile matches what is drawn. A carried tile is only an outline; otherwise the layers go
 * from the glow up through the picture and its veil or badge to the size label and the remove
 * mark. Nothing is kept between paints: selection and position are in the record, the picture and
 * the drag state come with each call.
 */
#include "features/image_tools/presentation/pages/image_stitch/stitch_image_tile.h"

#include "features/image_tools/presentation/pages/composition_common/rounded_cover.h"

#include "core/widgets/cards/soft_shadow.h"
#include "core/widgets/file_tiles/tile_painting.h"
#include "core/widgets/tool_page/tool_page_colors.h"

#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace tolvane {

QRectF StitchImageTile::pictureArea(const QRectF& tile)
{
    return tile.adjusted(2, 2, -2, -2);
}

QRectF StitchImageTile::removeArea(const QRectF& tile)
{
    // Measured from the tile, not from the picture's area: on a tile 100 px wide at the origin it
    // spans x 70 to 94 and y 6 to 30. paint() draws the mark in this same rectangle.
    return {tile.right() - 30, tile.top() + 6, 24, 24};
}

QPixmap StitchImageTile::carriedPicture(const QImage& picture)
{
    return roundedCover(picture, kCarriedSide, 8);
}

QString StitchImageTile::badgeText() const
{
    return selected ? QString::number(selectedPosition) : QString();
}

QString StitchImageTile::sizeText() const
{
    return QStringLiteral("%1×%2").arg(width).arg(height);
}

QStringList StitchImageTile::shownTexts() const
{
    // Must follow paint(): a text added there belongs here too, under the same condition.
    return selected ? QStringList{badgeText(), sizeText()} : QStringList{sizeText()};
}

void StitchImageTile::paint(const FileTilePaint& tile) const
{
    QPainter& painter = *tile.painter;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const ThemeData& theme = themeOf(tile.view);
    const QRectF box = pictureArea(tile.rect);
    // The tile being dragged leaves an outlined empty place; the return skips the picture, the
    // texts and the remove mark.
    if (tile.carried) {
        paintRoundedBox(painter, box, 6, Qt::transparent, BorderSide{dividerColor(theme), 1});
        return;
    }
    if (tile.targeted) {
        QColor glow = theme.colorScheme.tertiary;
        glow.setAlphaF(0.4);
        // The glow stays on the tile, off its neighbours.
        painter.save();
        painter.setClipRect(tile.rect);
        paintSoftShadow(painter, box, 6, glow, 12);
        painter.restore();
    }
    QPainterPath clip;
    clip.addRoundedRect(box, 6, 6);
    // The clip rounds the corners of both the picture and the veil. It is undone before the
    // border, badge and label, which are drawn unclipped.
    painter.save();
    painter.setClipPath(clip);
    painter.fillRect(box, theme.colorScheme.surfaceContainerHighest);
    paintCoveringPicture(painter, box, tile.picture);
    // About half black (128 of 255), laid before the size label and the remove mark so that those
    // two keep their full colours.
    if (!selected) {
        painter.fillRect(box, QColor(0, 0, 0, 128));
    }
    painter.restore();
    if (selected) {
        paintRoundedBox(painter, box, 6, Qt::transparent, BorderSide{theme.colorScheme.tertiary, 2});
        // A radius of 11 on a 22 px square makes a circle, drawn after the border and 6 px inside
        // it.
        const QRectF badge(box.left() + 6, box.top() + 6, 22, 22);
        paintRoundedBox(painter, badge, 11, theme.colorScheme.tertiary);
        painter.setPen(theme.colorScheme.onTertiary);
        QFont font = tile.view->font();
        font.setPixelSize(11);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(badge, Qt::AlignCenter, badgeText());
    }
    // The decoded size, bottom left.
    QFont small = tile.view->font();
    small.setPixelSize(9);
    small.setBold(false);
    painter.setFont(small);
    const QString size = sizeText();
    // Measured in the font the painter has just been given; the extra 8 px leave 4 px on either
    // side of the text.
    const double textWidth = QFontMetricsF(small).horizontalAdvance(size) + 8;
    const QRectF label(box.left() + 4, box.bottom() - 18, textWidth, 14);
    paintRoundedBox(painter, label, 3, QColor(0, 0, 0, 140));
    painter.setPen(Qt::white);
    painter.drawText(label, Qt::AlignCenter, size);
    // The remove mark, top right.
    const QRectF remove = removeArea(tile.rect);
    paintRoundedBox(painter, remove, 12, theme.colorScheme.error);
    // Half the 14 px glyph is taken off the centre, which leaves 5 px around it in the 24 px
    // circle.
    painter.drawPixmap(remove.center() - QPointF(7, 7),
                       glyphPixmap(QStringLiteral("close"), 14, theme.colorScheme.onError, tile.view->devicePixelRatioF()));
}

}  // namespace tolvane
