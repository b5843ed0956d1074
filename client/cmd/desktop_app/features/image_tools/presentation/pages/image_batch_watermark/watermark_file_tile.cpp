/*
 * Paints one image tile of the batch watermark list onto the view's painter, from a value holding
 * the file, the reference size and the run flag. paint() derives its layout from the tile
 * rectangle: cardOf() insets it, pictureArea() takes the part above the footer and removeArea()
 * places the remove mark. The border's colour and width and the colour of the size text all go
 * back to isMismatched(), so a wrong size shows in both places.
 */
#include "features/image_tools/presentation/pages/image_batch_watermark/watermark_file_tile.h"

#include "core/widgets/file_tiles/tile_painting.h"
#include "core/widgets/tool_page/tool_page_colors.h"

#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"

#include <QPainter>
#include <QPainterPath>

namespace tolvane {

namespace {

constexpr int kFooterHeight = 44;

// The card sits one pixel inside the tile on each side: a 200 x 180 tile gives a card of 198 x
// 178.
QRectF cardOf(const QRectF& tile)
{
    return tile.adjusted(1, 1, -1, -1);
}

}  // namespace

// The card less the footer strip: a card of 198 x 178 leaves 198 x 134 for the picture.
QRectF WatermarkFileTile::pictureArea(const QRectF& tile)
{
    const QRectF card = cardOf(tile);
    return {card.left(), card.top(), card.width(), card.height() - kFooterHeight};
}

// Measured from the tile, not the card, and blind to the run flag: the rectangle comes back even
// while the mark is hidden, so a caller has to ask showsRemoveMark() too.
QRectF WatermarkFileTile::removeArea(const QRectF& tile)
{
    return {tile.left() + 4, tile.top() + 4, 28, 28};
}

// Without a reference nothing is mismatched. Both sides must be equal, so 1080 x 1920 does not
// match 1920 x 1080.
bool WatermarkFileTile::isMismatched() const
{
    return reference && (file.width != reference->width() || file.height != reference->height());
}

// The order is the precedence: a mismatch hides success and failure, and pending or processing
// files fall through to the divider colour.
QColor WatermarkFileTile::borderColor(const ThemeData& theme) const
{
    const StatusVisualTheme& status = statusVisualOf(theme);
    if (isMismatched()) {
        return status.warning;
    }
    if (file.status == QLatin1String("success")) {
        return status.success;
    }
    if (file.status == QLatin1String("failed")) {
        return theme.colorScheme.error;
    }
    return dividerColor(theme);
}

// The || is taken before the ?:, so a file that is processing already has the width of 2, in the
// divider colour unless it is mismatched.
double WatermarkFileTile::borderWidth() const
{
    return isMismatched() || file.status != QLatin1String("pending") ? 2 : 1;
}

QString WatermarkFileTile::sizeText() const
{
    return QStringLiteral("%1 x %2").arg(file.width).arg(file.height);
}

void WatermarkFileTile::paint(const FileTilePaint& tile) const
{
    QPainter& painter = *tile.painter;
    const ThemeData& theme = themeOf(tile.view);
    const StatusVisualTheme& status = statusVisualOf(theme);
    const qreal ratio = tile.view->devicePixelRatioF();
    const QRectF card = cardOf(tile.rect);
    QPainterPath clip;
    clip.addRoundedRect(card, 11, 11);
    painter.save();
    painter.setClipPath(clip);
    painter.fillRect(card, cardColor(theme));
    const QRectF thumb = pictureArea(tile.rect);
    if (!tile.picture.isNull()) {
        // Keeps a picture that overhangs its area out of the footer; setting the path again
        // afterwards widens the clip back to the whole card for the texts and the veil.
        painter.setClipRect(thumb, Qt::IntersectClip);
        paintCoveringPicture(painter, thumb, tile.picture);
        painter.setClipPath(clip);
    } else {
        painter.fillRect(thumb, semanticColorsOf(theme).surfaceMuted);
        if (tile.pictureFailed) {
            painter.drawPixmap(thumb.center() - QPointF(16, 16), glyphPixmap(QStringLiteral("broken_image"), 32, status.neutral, ratio));
        }
    }
    // Footer: name over size.
    QFont name = tile.view->font();
    name.setPixelSize(12);
    painter.setFont(name);
    painter.setPen(theme.colorScheme.onSurface);
    // The 32 of height is used up exactly: 16 for the name, then the size line of 14 starting at
    // 18.
    const QRectF footer(card.left() + 8, thumb.bottom() + 6, card.width() - 16, kFooterHeight - 12);
    painter.drawText(QRectF(footer.left(), footer.top(), footer.width(), 16), Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(file.name, Qt::ElideRight, int(footer.width())));
    QFont size = tile.view->font();
    size.setPixelSize(11);
    painter.setFont(size);
    QColor muted = theme.colorScheme.onSurface;
    muted.setAlphaF(0.6);
    painter.setPen(isMismatched() ? status.warning : muted);
    painter.drawText(QRectF(footer.left(), footer.top() + 18, footer.width(), 14), Qt::AlignLeft | Qt::AlignVCenter, sizeText());
    if (turns()) {
        painter.fillRect(card, QColor(0, 0, 0, 128));
        painter.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        const QRectF ring(card.center() - QPointF(14, 14), QSizeF(28, 28));
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise. The minus makes a
        // growing turn run clockwise, and the sweep of 270 leaves a quarter open.
        painter.drawArc(ring, -tile.turn * 16, 270 * 16);
    }
    // Ends the rounded clip, which would otherwise cut into the border drawn along the card's
    // edge.
    painter.restore();
    if (file.status == QLatin1String("success") || file.status == QLatin1String("failed")) {
        const bool ok = file.status == QLatin1String("success");
        const QRectF badge(card.right() - 8 - 24, card.top() + 8, 24, 24);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ok ? status.success : theme.colorScheme.error);
        painter.drawEllipse(badge);
        painter.drawPixmap(badge.center() - QPointF(8, 8),
                           glyphPixmap(ok ? QStringLiteral("check") : QStringLiteral("close"), 16,
                                       ok ? theme.colorScheme.onPrimary : theme.colorScheme.onError, ratio));
    }
    paintRoundedBox(painter, card, 12, Qt::transparent, BorderSide{borderColor(theme), borderWidth()});
    if (showsRemoveMark()) {
        const QRectF remove = removeArea(tile.rect);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 128));
        painter.drawEllipse(remove);
        // The glyph of 18 drawn at a tool button's icon size, as the button drew it.
        painter.drawPixmap(QRectF(remove.center() - QPointF(8, 8), QSizeF(16, 16)), glyphPixmap(QStringLiteral("close"), 18, Qt::white, ratio),
                           QRectF());
    }
}

}  // namespace tolvane
