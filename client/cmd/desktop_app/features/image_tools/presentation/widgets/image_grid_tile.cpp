/*
 * Paints an image's tile from plain values, with no widget of its own: the painter, the rectangle,
 * the view and the picture all come with the call. paint() moves the origin to the tile's corner
 * and lays everything out from there. The area functions take any rectangle, so a caller can pass
 * the tile in view coordinates and find the same places that paint() uses. shownTexts() repeats
 * the conditions and the formatting of paint(), and the two have to change together.
 */
#include "features/image_tools/presentation/widgets/image_grid_tile.h"

#include "core/widgets/file_tiles/tile_painting.h"
#include "core/widgets/tool_page/tool_page_colors.h"

#include "core/labels/format_utils.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace tolvane {

QString ImageGridTile::formatSize(qint64 bytes)
{
    return formatFileSize(bytes, FileSizeTopUnit::megabyte);
}

int ImageGridTile::savingPercent(qint64 size, std::optional<qint64> resultSize)
{
    // Avoids a division by zero for an empty file.
    if (size == 0) {
        return 0;
    }
    // Cut toward zero: 800 bytes down to 300 saves 62.5 and gives 62. With no result the size
    // counts as 0, giving 100, so callers here check resultSize first.
    return int(std::trunc(double(size - resultSize.value_or(0)) / double(size) * 100.0));
}

QRectF ImageGridTile::pictureArea(const QRectF& tile)
{
    // Leaves one unit for the border on each side and takes three fifths of the remaining height:
    // a 200 × 102 tile has a picture of 198 × 60.
    return {tile.left() + 1, tile.top() + 1, tile.width() - 2, (tile.height() - 2) * 3.0 / 5.0};
}

QRectF ImageGridTile::removeArea(const QRectF& tile)
{
    // Answers with a place even when no mark is shown; showsRemoveMark() tells whether there is
    // one.
    return {tile.left() + 4, tile.top() + 4, 24, 24};
}

QString ImageGridTile::savingBadgeText() const
{
    // formatPercent is given a fraction, so 62 is passed as 0.62.
    return QLatin1Char('-') + formatPercent(savingPercent(size, resultSize) / 100.0);
}

QStringList ImageGridTile::shownTexts() const
{
    // The name is listed in full, though paint() may shorten it to fit.
    QStringList texts{format.toUpper(), fileName, formatSize(size)};
    if (isCompleted && resultSize) {
        texts << formatSize(*resultSize) << savingBadgeText();
    }
    return texts;
}

void ImageGridTile::paint(const FileTilePaint& tile) const
{
    QPainter& painter = *tile.painter;
    const QWidget* view = tile.view;
    const ThemeData& theme = themeOf(view);
    const StatusVisualTheme& status = statusVisual(view);
    const qreal ratio = view->devicePixelRatioF();
    // This shift is still on the painter when paint() returns, since the save and restore below
    // enclose only the picture's clip. Pen, brush and font are left changed as well.
    painter.translate(tile.rect.topLeft());
    const double width = tile.rect.width();
    const double height = tile.rect.height();
    const QRectF card = QRectF(0, 0, width, height).adjusted(0.5, 0.5, -0.5, -0.5);
    paintRoundedBox(painter, card, 12, hasError ? status.errorSurface : cardColor(theme),
                    BorderSide{hasError ? status.errorBorder : dividerColor(theme), 1});

    const QRectF thumb = pictureArea(QRectF(0, 0, width, height));
    QPainterPath clip;
    // Made 11 taller than the picture, so the lower round corners lie below it and the next clip
    // removes them, leaving only the top ones round.
    clip.addRoundedRect(thumb.adjusted(0, 0, 0, 11), 11, 11);
    painter.save();
    painter.setClipPath(clip);
    // Narrows the rounded clip; without the intersect flag it would be replaced.
    painter.setClipRect(thumb, Qt::IntersectClip);
    painter.fillRect(thumb, theme.colorScheme.surfaceContainerLow);
    if (!tile.picture.isNull()) {
        paintCoveringPicture(painter, thumb, tile.picture);
    } else {
        QColor faded = theme.colorScheme.onSurfaceVariant;
        faded.setAlphaF(0.5);
        painter.drawPixmap(thumb.center() - QPointF(16, 16), glyphPixmap(QStringLiteral("image"), 32, faded, ratio));
    }
    painter.restore();

    // Fonts start from the view's, so nothing depends on what the painter was left with.
    QFont small = view->font();
    small.setPixelSize(9);
    small.setBold(true);
    painter.setFont(small);
    const QString shownFormat = format.toUpper();
    // Four units of padding on either side of the text; the box is then placed back from the
    // picture's lower right corner.
    const double formatWidth = painter.fontMetrics().horizontalAdvance(shownFormat) + 8;
    const QRectF formatBox(thumb.right() - 4 - formatWidth, thumb.bottom() - 4 - 14, formatWidth, 14);
    paintRoundedBox(painter, formatBox, 4, QColor(0, 0, 0, 138));
    painter.setPen(Qt::white);
    painter.drawText(formatBox, Qt::AlignCenter, shownFormat);

    const QRectF badge(width - 6 - 22, 6, 22, 22);
    // A running job takes precedence over an old outcome, and completion over an error.
    if (isProcessing) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme.colorScheme.surface);
        painter.drawEllipse(badge);
        painter.setPen(QPen(theme.colorScheme.primary, 2));
        painter.setBrush(Qt::NoBrush);
        // Qt counts sixteenths of a degree, counter-clockwise when positive. Starting at the top,
        // progress 50 sweeps -2880, half a turn clockwise.
        painter.drawArc(badge.adjusted(3, 3, -3, -3), 90 * 16, -int(360 * 16 * progress / 100));
    } else if (isCompleted || hasError) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(isCompleted ? status.success : status.error);
        painter.drawEllipse(badge);
        const QPixmap mark = glyphPixmap(isCompleted ? QStringLiteral("check") : QStringLiteral("close"), 12,
                                         isCompleted ? status.successText : theme.colorScheme.onError, ratio);
        painter.drawPixmap(badge.center() - QPointF(6, 6), mark);
    }
    if (showsRemoveMark()) {
        const QRectF remove = removeArea(QRectF(0, 0, width, height));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 115));
        painter.drawEllipse(remove);
        painter.drawPixmap(remove.center() - QPointF(7, 7), glyphPixmap(QStringLiteral("close"), 14, Qt::white, ratio));
    }
    if (isProcessing) {
        // Progress runs from 0 to 100 and is held there for the bar: at 25 a tile 200 wide gets a
        // bar of 49.5, and 150 draws no more than 100 does.
        const double fraction = std::clamp(progress / 100.0, 0.0, 1.0);
        painter.fillRect(QRectF(thumb.left(), height - 4, (width - 2) * fraction, 3), theme.colorScheme.primary);
    }

    const QRectF info(8, thumb.bottom() + 6, width - 16, height - thumb.bottom() - 12);
    QFont name = view->font();
    name.setWeight(QFont::DemiBold);
    painter.setFont(name);
    painter.setPen(theme.colorScheme.onSurface);
    painter.drawText(QRectF(info.left(), info.top(), info.width(), 18), Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(fileName, Qt::ElideRight, int(info.width())));
    QFont sizeFont = view->font();
    sizeFont.setPixelSize(11);
    painter.setFont(sizeFont);
    painter.setPen(theme.colorScheme.onSurfaceVariant);
    const QString line = formatSize(size);
    painter.drawText(QPointF(info.left(), info.top() + 34), line);
    // Same condition as in shownTexts(); it also makes the dereference of resultSize below valid.
    if (isCompleted && resultSize) {
        // Running left edge of the next piece. Each advance is measured in the font that piece was
        // drawn with, before the next setFont.
        double x = info.left() + painter.fontMetrics().horizontalAdvance(line) + 4;
        painter.setPen(status.neutral);
        painter.drawText(QPointF(x, info.top() + 34), QStringLiteral("→"));
        x += painter.fontMetrics().horizontalAdvance(QStringLiteral("→")) + 4;
        QFont strong = sizeFont;
        strong.setWeight(QFont::DemiBold);
        painter.setFont(strong);
        painter.setPen(status.success);
        const QString result = formatSize(*resultSize);
        painter.drawText(QPointF(x, info.top() + 34), result);
        x += painter.fontMetrics().horizontalAdvance(result) + 4;
        painter.setFont(small);
        const QString saving = savingBadgeText();
        // The top is 24 and the height 14, so the box spans 24 to 38 around the baseline at 34.
        const QRectF box(x, info.top() + 24, painter.fontMetrics().horizontalAdvance(saving) + 8, 14);
        paintRoundedBox(painter, box, 4, status.successSurface);
        painter.setPen(status.success);
        painter.drawText(box, Qt::AlignCenter, saving);
    }
}

}  // namespace tolvane
