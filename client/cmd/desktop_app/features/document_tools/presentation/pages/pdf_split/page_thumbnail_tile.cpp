/*
 * Paints one page as a tile of fixed size and reports a left click on it by page number. A click
 * changes nothing in the tile itself: the owner's callback decides and comes back through
 * setMarked(). The setters compare with what is shown and ask for a repaint when something
 * differs, so an owner can call them on every refresh at little cost.
 */
#include "features/document_tools/presentation/pages/pdf_split/page_thumbnail_tile.h"

#include "core/theme/theme_data.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace tolvane {

namespace {

constexpr double kRadius = 8;
constexpr int kLabelHeight = 24;
constexpr int kBadge = 20;

}  // namespace

PageThumbnailTile::PageThumbnailTile(int pageNumber, const QByteArray& thumbnail, bool loading, bool marked,
                                     std::function<void(int)> onToggle, QWidget* parent, QColor accent)
    : QWidget(parent), pageNumber_(pageNumber), loading_(loading), marked_(marked), onToggle_(std::move(onToggle)),
      accent_(accent)
{
    setObjectName(QStringLiteral("pdf_split_page_tile_%1").arg(pageNumber));
    setFixedSize(kWidth, kHeight);
    setCursor(Qt::PointingHandCursor);
    if (!thumbnail.isEmpty()) {
        image_ = QImage::fromData(thumbnail);
        shownThumbnail_ = thumbnail;
    }
}

void PageThumbnailTile::setThumbnail(const QByteArray& thumbnail, bool loading)
{
    // The encoded bytes are kept beside the decoded image for this test: the same thumbnail set
    // again is not decoded again.
    if (loading == loading_ && thumbnail == shownThumbnail_) {
        return;
    }
    loading_ = loading;
    shownThumbnail_ = thumbnail;
    // Bytes that cannot be decoded give a null image, which is painted like a missing thumbnail.
    image_ = thumbnail.isEmpty() ? QImage() : QImage::fromData(thumbnail);
    update();
}

void PageThumbnailTile::setMarked(bool marked)
{
    if (marked_ != marked) {
        marked_ = marked;
        update();
    }
}

void PageThumbnailTile::paintEvent(QPaintEvent*)
{
    const ThemeData& theme = themeOf(this);
    const auto& scheme = theme.colorScheme;
    const QColor accent = accent_.isValid() ? accent_ : scheme.primary;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const double border = marked_ ? 2 : 1;
    // A pen is centred on its path, so the frame moves in by half its width: the 2 px border of a
    // marked tile runs at 1 px from the edge and is not cut off.
    const QRectF frame = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
    QPainterPath clip;
    clip.addRoundedRect(frame, kRadius, kRadius);
    painter.fillPath(clip, scheme.surfaceContainerLowest.isValid() ? scheme.surfaceContainerLowest : Qt::white);
    const QRectF picture = frame.adjusted(0, 0, 0, -kLabelHeight);
    painter.save();
    painter.setClipPath(clip);
    if (!image_.isNull()) {
        // Cover the picture area, cropping what overflows.
        const QSizeF scaled = QSizeF(image_.size()).scaled(picture.size(), Qt::KeepAspectRatioByExpanding);
        // Unmarked, the picture area is 119 × 135. An image of 200 × 283 grows to 119 × 168.4 and
        // loses about 16.7 at the top and at the bottom.
        const QRectF target(picture.center().x() - scaled.width() / 2, picture.center().y() - scaled.height() / 2,
                            scaled.width(), scaled.height());
        // Intersecting keeps the rounded clip set above; replacing it would let the image paint
        // over the tile's corners.
        painter.setClipRect(picture, Qt::IntersectClip);
        painter.drawImage(target, image_);
    } else {
        const QString glyph = loading_ ? QStringLiteral("hourglass_empty") : QStringLiteral("description");
        const QPixmap icon = glyphPixmap(glyph, 28, scheme.onSurfaceVariant, devicePixelRatioF());
        painter.drawPixmap(QPointF(picture.center().x() - 14, picture.center().y() - 14), icon);
    }
    // Ends the clipping, so that the border is drawn at its full width.
    painter.restore();
    const QRectF label(frame.left(), frame.bottom() - kLabelHeight, frame.width(), kLabelHeight);
    painter.setPen(marked_ ? accent : scheme.onSurfaceVariant);
    QFont font = painter.font();
    font.setBold(marked_);
    painter.setFont(font);
    painter.drawText(label, Qt::AlignCenter, QString::number(pageNumber_));
    painter.setPen(QPen(marked_ ? accent : scheme.outlineVariant, border));
    // Drawn after the image, which would otherwise cover the border; no brush is set yet, so this
    // strokes the outline without filling it.
    painter.drawPath(clip);
    if (marked_) {
        const QRectF badge(frame.right() - kBadge - 4, frame.top() + 4, kBadge, kBadge);
        painter.setPen(Qt::NoPen);
        painter.setBrush(accent);
        painter.drawEllipse(badge);
        painter.drawPixmap(badge.topLeft() + QPointF(2, 2), glyphPixmap(QStringLiteral("check"), kBadge - 4, scheme.onPrimary,
                                                                        devicePixelRatioF()));
    }
}

void PageThumbnailTile::mouseReleaseEvent(QMouseEvent* event)
{
    // A press dragged off the tile and let go outside does not count, as with a button.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onToggle_) {
        onToggle_(pageNumber_);
    }
}

}  // namespace tolvane
