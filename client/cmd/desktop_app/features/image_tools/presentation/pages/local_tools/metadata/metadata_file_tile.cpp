/*
 * Draws one tile of the metadata removal list and tells which texts it shows. The geometry comes
 * from static functions of the tile rectangle alone, which paint() uses itself, so the areas can
 * be worked out without a painter. paint() works from back to front: box, clipped picture, texts,
 * then the marks that lie over the picture.
 */
#include "features/image_tools/presentation/pages/local_tools/metadata/metadata_file_tile.h"

#include "core/widgets/file_tiles/tile_painting.h"
#include "core/widgets/tool_page/tool_page_colors.h"

#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"

#include <QPainter>
#include <QPainterPath>

namespace tolvane {

namespace {

// The tile pulled in by one pixel on each side.
QRectF boxOf(const QRectF& tile)
{
    return tile.adjusted(1, 1, -1, -1);
}

}  // namespace

// The height is 60% of the box less the 6 pixel top margin, so the picture ends exactly at 60%. A
// 202×202 tile has a 200×200 box at (1, 1) and a picture of 188×114 at (7, 7), ending at 121.
QRectF MetadataFileTile::pictureArea(const QRectF& tile)
{
    const QRectF box = boxOf(tile);
    return {box.x() + 6, box.y() + 6, box.width() - 12, box.height() * 0.6 - 6};
}

QRectF MetadataFileTile::removeArea(const QRectF& tile)
{
    return {tile.right() - 34.0, tile.bottom() - 34.0, 26, 26};
}

// Keep in step with paint(). The name is whole here, while paint() may elide its middle.
QStringList MetadataFileTile::shownTexts() const
{
    QStringList texts{name, sizeText};
    if (hasMetadata) {
        texts << QStringLiteral("EXIF");
    }
    return texts;
}

void MetadataFileTile::paint(const FileTilePaint& tile) const
{
    QPainter& painter = *tile.painter;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const ThemeData& theme = themeOf(tile.view);
    const ColorScheme& scheme = theme.colorScheme;
    // This local hides the member of the same name, hence this->status below.
    const StatusVisualTheme& status = statusVisualOf(theme);
    const qreal ratio = tile.view->devicePixelRatioF();
    const QRectF box = boxOf(tile.rect);
    BorderSide border{dividerColor(theme), 1};
    // Selection wins over failure for the border; a failed file still shows its mark at the top
    // right.
    if (selected) {
        border = {scheme.primary, 2};
    } else if (this->status == MetadataFileStatus::failed) {
        border = {scheme.error, 1};
    }
    paintRoundedBox(painter, box, 12, selected ? scheme.primaryContainer : scheme.surfaceContainerLow, border);

    const QRectF thumb = pictureArea(tile.rect);
    // The rounded clip must end with the restore(), or the texts and the remove mark below the
    // picture would be cut away.
    painter.save();
    QPainterPath clip;
    clip.addRoundedRect(thumb, 8, 8);
    painter.setClipPath(clip);
    painter.fillRect(thumb, scheme.surfaceContainerHighest);
    if (tile.picture.isNull()) {
        painter.drawPixmap(thumb.center() - QPointF(16, 16), glyphPixmap(QStringLiteral("image"), 32, scheme.onSurfaceVariant, ratio));
    } else {
        paintCoveringPicture(painter, thumb, tile.picture);
    }
    painter.restore();

    QFont font = tile.view->font();
    font.setPointSizeF(9.5);
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    painter.setPen(scheme.onSurface);
    const double textTop = thumb.bottom() + 6;
    painter.drawText(QRectF(box.x() + 10, textTop, box.width() - 20, 18), Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(name, Qt::ElideMiddle, int(box.width() - 20)));
    font.setWeight(QFont::Normal);
    font.setPointSizeF(8.5);
    painter.setFont(font);
    painter.setPen(scheme.onSurfaceVariant);
    painter.drawText(QRectF(box.x() + 10, textTop + 20, box.width() - 20, 16), Qt::AlignLeft | Qt::AlignVCenter, sizeText);
    if (hasMetadata) {
        const QRectF badge(box.x() + 10, textTop + 40, 38, 16);
        paintRoundedBox(painter, badge, 4, status.warningSurface);
        painter.setPen(status.warningText);
        painter.drawText(badge, Qt::AlignCenter, QStringLiteral("EXIF"));
    }
    // Selection circle.
    const QRectF circle(box.x() + 10, box.y() + 10, 22, 22);
    painter.setPen(QPen(selected ? scheme.primary : QColor(255, 255, 255), 2));
    // Unselected, a white ring on translucent black stands out on light and dark pictures alike.
    painter.setBrush(selected ? QBrush(scheme.primary) : QBrush(QColor(0, 0, 0, 90)));
    painter.drawEllipse(circle);
    if (selected) {
        painter.drawPixmap(circle.adjusted(3, 3, -3, -3), glyphPixmap(QStringLiteral("check"), 16, scheme.onPrimary, ratio),
                           QRectF());
    }
    // Status badge.
    const QRectF mark(box.right() - 32, box.y() + 10, 22, 22);
    if (this->status == MetadataFileStatus::success) {
        painter.drawPixmap(mark, glyphPixmap(QStringLiteral("check_circle"), 22, status.success, ratio), QRectF());
    } else if (this->status == MetadataFileStatus::failed) {
        painter.drawPixmap(mark, glyphPixmap(QStringLiteral("cancel"), 22, scheme.error, ratio), QRectF());
    } else if (this->status == MetadataFileStatus::processing) {
        painter.setPen(QPen(scheme.primary, 2.5));
        painter.setBrush(Qt::NoBrush);
        // Qt counts sixteenths of a degree, negative being clockwise: three quarters of a turn
        // from twelve o'clock to nine.
        painter.drawArc(mark.adjusted(3, 3, -3, -3), 90 * 16, -270 * 16);
    }
    if (removable) {
        painter.drawPixmap(removeArea(tile.rect), glyphPixmap(QStringLiteral("delete"), 22, scheme.onSurfaceVariant, ratio), QRectF());
    }
}

}  // namespace tolvane
