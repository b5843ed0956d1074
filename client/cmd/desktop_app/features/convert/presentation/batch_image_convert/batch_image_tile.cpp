/*
 * Paints an image tile directly with the view's painter, without child widgets. The parts are
 * placed from one inset rectangle: the glyph at its left, the optional open button at its right,
 * and the name and status in the space between. openArea() depends on the tile's rectangle alone,
 * so a caller that passes the same rectangle gets the square paint() draws the button in.
 */
#include "features/convert/presentation/batch_image_convert/batch_image_tile.h"

#include "features/convert/presentation/components/convert_card_frame.h"

#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/theme/theme_context.h"

#include <QFontMetricsF>
#include <QPainter>

namespace tolvane {

namespace {

constexpr double kGlyph = 28;
constexpr double kButton = 40;
constexpr double kButtonGlyph = 20;
constexpr double kTileGap = 6;

QRectF innerOf(const QRectF& tile)
{
    // A 320 × 114 tile at the origin leaves x 12 to 312 and y 8 to 106, so 98 in height.
    return tile.adjusted(12, 8, -8, -8);
}

}  // namespace

QRectF BatchImageTile::openArea(const QRectF& tile)
{
    // For that same tile the square starts at x 312 - 40 = 272 and y 57 - 20 = 37. It is returned
    // even when no button is shown; opensOutput() answers that.
    const QRectF inner = innerOf(tile);
    return {inner.right() - kButton, inner.center().y() - kButton / 2, kButton, kButton};
}

void BatchImageTile::paint(const FileTilePaint& tile) const
{
    QPainter& painter = *tile.painter;
    const ThemeData& theme = themeOf(tile.view);
    const qreal ratio = tile.view->devicePixelRatioF();
    ConvertCardFrame::paintCard(painter, tile.rect, theme, std::nullopt);
    const QRectF inner = innerOf(tile.rect);
    painter.drawPixmap(QPointF(inner.left(), inner.center().y() - kGlyph / 2),
                       glyphPixmap(QStringLiteral("image"), kGlyph, theme.colorScheme.primary, ratio));
    // The right limit of both text lines: the inset edge, or 6 left of the button when there is
    // one, so long names are cut before they run under it.
    double right = inner.right();
    if (opensOutput()) {
        const QRectF open = openArea(tile.rect);
        const QColor color = theme.components.iconButton ? theme.components.iconButton->icon : theme.colorScheme.onSurface;
        painter.drawPixmap(open.center() - QPointF(kButtonGlyph / 2, kButtonGlyph / 2),
                           glyphPixmap(QStringLiteral("open_in_new"), kButtonGlyph, color, ratio));
        right = open.left() - kTileGap;
    }
    const double left = inner.left() + kGlyph + kTileGap;
    const TextLook name = styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600)(theme);
    const TextLook status = styleLook(&TextTheme::bodySmall, onSurfaceVariant())(theme);
    // As the column lays the two lines out: each at the top of its half of the height.
    const double half = (inner.height() - kTileGap) / 2;
    // With 98 of inner height, half is (98 - 6) / 2 = 46: the name starts at y 8 and the status at
    // 8 + 46 + 6 = 60.
    const QRectF nameLine(left, inner.top(), right - left, QFontMetricsF(name.font).lineSpacing());
    const QRectF statusLine(left, inner.top() + half + kTileGap, right - left, QFontMetricsF(status.font).lineSpacing());
    painter.setFont(name.font);
    painter.setPen(name.color);
    painter.drawText(nameLine, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(name.font).elidedText(file.name, Qt::ElideRight, nameLine.width()));
    painter.setFont(status.font);
    painter.setPen(status.color);
    painter.drawText(statusLine, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(status.font).elidedText(batchImageStatusText(file.status), Qt::ElideRight, statusLine.width()));
}

}  // namespace tolvane
