/*
 * Paints one file of the batch as a card and works out where its parts lie. The areas are computed
 * from the tile's rectangle and the theme alone, so paint() and a caller asking for removeArea()
 * get the same place for the same tile. paint() goes from top to bottom: the card and its tint,
 * the mark in the top row, the picture or glyph, then the name and the size. Each step starts
 * where the one before it ended, so a taller top row pushes everything under it down.
 */
#include "features/convert/presentation/batch_convert/batch_file_tile.h"

#include "features/convert/presentation/components/convert_card_frame.h"

#include "core/labels/format_utils.h"
#include "core/widgets/file_tiles/tile_painting.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/theme/theme_context.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace tolvane {

namespace {

constexpr double kPadding = 8;
constexpr double kGap = 4;
constexpr double kStatusGlyph = 18;
constexpr double kKindGlyph = 40;
constexpr double kButtonGlyph = 18;

QString fileGlyph(const QString& name)
{
    const QString extension = batchExtensionOf(name);
    if (QStringList{"jpg", "jpeg", "png", "gif", "webp", "bmp"}.contains(extension)) {
        return QStringLiteral("image");
    }
    if (QStringList{"mp4", "mov", "avi", "mkv"}.contains(extension)) {
        return QStringLiteral("movie");
    }
    if (QStringList{"mp3", "wav", "flac", "aac"}.contains(extension)) {
        return QStringLiteral("audiotrack");
    }
    return QStringLiteral("insert_drive_file");
}

// The size of the text button the remove mark is drawn as, as the style sheet sizes a push button
// holding its glyph alone: the icon and its 4 pixels, the theme's padding around them, at least its
// least size.
QSizeF removeButtonSize(const ThemeData& theme)
{
    // Takes the larger of the theme's minimum and the glyph with its padding. With a minimum width
    // of 48 and 12 of horizontal padding, 18 + 4 + 24 = 46 loses and the button is 48 wide.
    const ButtonStyle& style = theme.components.textButton;
    return {std::max(style.minWidth, kButtonGlyph + 4 + 2 * style.paddingHorizontal),
            std::max(style.minHeight, kButtonGlyph + 2 * style.paddingVertical)};
}

QRectF innerOf(const QRectF& tile)
{
    return tile.adjusted(kPadding, kPadding, -kPadding, -kPadding);
}

}  // namespace

QRectF BatchFileTile::pictureArea(const QRectF& tile)
{
    const QRectF inner = innerOf(tile);
    // Centred in the padded tile, while paint() draws the thumbnail under the top row; the two
    // share the side of 64, not the position.
    return {inner.center().x() - kThumbnailSide / 2.0, inner.center().y() - kThumbnailSide / 2.0, double(kThumbnailSide),
            double(kThumbnailSide)};
}

QRectF BatchFileTile::removeArea(const QRectF& tile, const QWidget* view)
{
    const QSizeF button = removeButtonSize(themeOf(view));
    const QRectF inner = innerOf(tile);
    return {inner.right() - button.width(), inner.top(), button.width(), button.height()};
}

QString BatchFileTile::sizeText() const
{
    // A stored result size wins over the input's size, even when it is 0.
    return formatFileSize(file.resultSize.value_or(file.size), FileSizeTopUnit::megabyte);
}

void BatchFileTile::paint(const FileTilePaint& tile) const
{
    QPainter& painter = *tile.painter;
    const ThemeData& theme = themeOf(tile.view);
    const StatusVisualTheme& status = statusVisualOf(theme);
    const qreal ratio = tile.view->devicePixelRatioF();
    // Stays empty for a waiting or running file, whose card is then painted without a tint.
    std::optional<QColor> tint;
    if (file.status == BatchFileStatus::completed) {
        tint = status.success;
    } else if (file.status == BatchFileStatus::failed) {
        tint = status.error;
    }
    ConvertCardFrame::paintCard(painter, tile.rect, theme, tint);

    const QRectF inner = innerOf(tile.rect);
    // The top row: the remove mark (a text button's glyph) of a file waiting, else its status.
    double top = inner.top();
    if (file.status == BatchFileStatus::pending) {
        const QRectF remove = removeArea(tile.rect, tile.view);
        const QColor color = theme.components.textButton.foreground.value_or(theme.colorScheme.primary);
        // The glyph is drawn in the middle of the whole button area, not in the corner, so the
        // mark sits at the centre of what removeArea() reports.
        painter.drawPixmap(remove.center() - QPointF(kButtonGlyph / 2, kButtonGlyph / 2),
                           glyphPixmap(QStringLiteral("close"), kButtonGlyph, color, ratio));
        // The button can be taller than its glyph, so the picture starts below the button's area;
        // in the other branch it starts below the 18 pixel status glyph.
        top = remove.bottom();
    } else {
        const QString glyph = file.status == BatchFileStatus::completed ? QStringLiteral("check_circle")
                              : file.status == BatchFileStatus::failed  ? QStringLiteral("cancel")
                                                                        : QStringLiteral("hourglass_top");
        const QColor color = file.status == BatchFileStatus::completed ? status.success
                             : file.status == BatchFileStatus::failed  ? status.error
                                                                       : theme.colorScheme.onSurfaceVariant;
        painter.drawPixmap(QPointF(inner.right() - kStatusGlyph, inner.top()), glyphPixmap(glyph, kStatusGlyph, color, ratio));
        top += kStatusGlyph;
    }

    const TextLook nameLook = styleLook(&TextTheme::bodySmall, onSurface(), 1.0, 600)(theme);
    // Neutral until there is a result size. An output of exactly the input's size is not smaller
    // and takes the warning colour too.
    const ColorFn sizeColor = !file.resultSize                ? onSurfaceVariant()
                              : *file.resultSize < file.size ? ColorFn([](const ThemeData& t) { return statusVisualOf(t).success; })
                                                             : ColorFn([](const ThemeData& t) { return statusVisualOf(t).warning; });
    const TextLook sizeLook = styleLook(&TextTheme::labelSmall, sizeColor)(theme);
    // As the card's column lays its parts out: the picture (or glyph) at its own height under the
    // top row, the name and the size sharing the room left, the name at the top of its share and
    // the size in the middle of its own.
    const double middleHeight = file.isImage() ? kThumbnailSide : kKindGlyph;
    const double nameHeight = QFontMetricsF(nameLook.font).lineSpacing();
    const double sizeHeight = QFontMetricsF(sizeLook.font).height();
    // Height left after three gaps, the picture and both text lines. For a converting image on a
    // tile 165 high at 0, with text lines of 15 and 13: 157 - 26 - 12 - 64 - 15 - 13 = 27. When
    // the parts do not fit it is held at 0, so the lines never get a negative share.
    const double spare = std::max(0.0, inner.bottom() - top - 3 * kGap - middleHeight - nameHeight - sizeHeight);
    const QRectF middle(inner.left(), top + kGap, inner.width(), middleHeight);
    const QRectF nameLine(inner.left(), middle.bottom() + kGap, inner.width(), nameHeight);
    // Half the spare room lies above this line and half inside it. In the same example the name
    // ends at 113, this line starts at 113 + 13.5 + 4 = 130.5 and is 26.5 high, which ends at 157,
    // the bottom of the padded tile.
    const QRectF sizeLine(inner.left(), nameLine.bottom() + spare / 2 + kGap, inner.width(), sizeHeight + spare / 2);

    if (file.isImage()) {
        const QRectF thumb(middle.center() - QPointF(kThumbnailSide / 2.0, kThumbnailSide / 2.0), QSizeF(kThumbnailSide, kThumbnailSide));
        // A null picture means there is nothing to draw yet or that loading failed; pictureFailed
        // tells the two glyphs apart.
        if (!tile.picture.isNull()) {
            paintCoveringPicture(painter, thumb, tile.picture);
        } else {
            const QString glyph = tile.pictureFailed ? QStringLiteral("broken_image") : QStringLiteral("image");
            // The placeholder is half the thumbnail's side, 32, so a quarter of the side, 16,
            // moves its corner back from the centre.
            painter.drawPixmap(thumb.center() - QPointF(kThumbnailSide / 4.0, kThumbnailSide / 4.0),
                               glyphPixmap(glyph, kThumbnailSide / 2.0, QColor(150, 150, 150), ratio));
        }
    } else {
        painter.drawPixmap(middle.center() - QPointF(kKindGlyph / 2, kKindGlyph / 2),
                           glyphPixmap(fileGlyph(file.name), kKindGlyph, theme.colorScheme.onSurfaceVariant, ratio));
    }

    painter.setFont(nameLook.font);
    painter.setPen(nameLook.color);
    // A long name is cut at its right end, which drops the extension first.
    painter.drawText(nameLine, Qt::AlignHCenter | Qt::AlignVCenter,
                     QFontMetricsF(nameLook.font).elidedText(file.name, Qt::ElideRight, nameLine.width()));
    painter.setFont(sizeLook.font);
    painter.setPen(sizeLook.color);
    painter.drawText(sizeLine, Qt::AlignHCenter | Qt::AlignVCenter, sizeText());
}

}  // namespace tolvane
