#include "features/image_tools/presentation/pages/image_stitch/stitch_image_tile.h"

#include "core/picture/shown_picture.h"
#include "core/widgets/cards/soft_shadow.h"
#include "core/widgets/tool_page/reorder_drag.h"
#include "core/widgets/tool_page/tool_page_colors.h"

#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"

#include <QApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace tolvane {

StitchImageTile::StitchImageTile(ThumbnailCache& cache, Params params, QWidget* parent)
    : QWidget(parent), cache_(cache), params_(std::move(params))
{
    setObjectName(QStringLiteral("stitch_tile_%1").arg(params_.index));
    setAcceptDrops(true);
    setCursor(Qt::PointingHandCursor);
    setMinimumSize(80, 80);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    cache.whenLoaded(params_.path, this, [this] { update(); });
}

void StitchImageTile::setParams(Params params)
{
    params.path = params_.path;
    // Painted again only when what it draws changed: the page sets every tile at each change of
    // the list, and a paint asked of thousands of tiles costs with each of them.
    const bool changed = params.width != params_.width || params.height != params_.height || params.selected != params_.selected ||
                         params.selectedPosition != params_.selectedPosition;
    const bool moved = params.index != params_.index;
    params_ = std::move(params);
    if (moved) {
        setObjectName(QStringLiteral("stitch_tile_%1").arg(params_.index));
    }
    if (changed) {
        update();
    }
}

QString StitchImageTile::badgeText() const
{
    return params_.selected ? QString::number(params_.selectedPosition) : QString();
}

QString StitchImageTile::sizeText() const
{
    return QStringLiteral("%1×%2").arg(params_.width).arg(params_.height);
}

ThumbnailCache::Drawn StitchImageTile::drawnCopy() const
{
    // The picture covers the tile's box, inside its 2 px margin, in device pixels.
    const QSizeF box = QSizeF(size() - QSize(4, 4)) * devicePixelRatioF();
    return {.box = QSize(int(std::ceil(box.width())), int(std::ceil(box.height()))), .fit = PictureFit::fill};
}

QRectF StitchImageTile::removeRect() const
{
    return QRectF(width() - 30, 6, 24, 24);
}

void StitchImageTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const ThemeData& theme = themeOf(this);
    const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
    if (dragging_) {
        paintRoundedBox(painter, box, 6, Qt::transparent, BorderSide{dividerColor(theme), 1});
        return;
    }
    if (targeted_) {
        QColor glow = theme.colorScheme.tertiary;
        glow.setAlphaF(0.4);
        paintSoftShadow(painter, box, 6, glow, 12);
    }
    QPainterPath clip;
    clip.addRoundedRect(box, 6, 6);
    painter.save();
    painter.setClipPath(clip);
    painter.fillRect(box, theme.colorScheme.surfaceContainerHighest);
    const QImage image = cache_.image(params_.path, drawnCopy());
    if (!image.isNull()) {
        QSizeF size = image.size();
        size.scale(box.size(), Qt::KeepAspectRatioByExpanding);
        painter.drawImage(QRectF(box.center() - QPointF(size.width() / 2, size.height() / 2), size), image);
    }
    if (!params_.selected) {
        painter.fillRect(box, QColor(0, 0, 0, 128));
    }
    painter.restore();
    if (params_.selected) {
        paintRoundedBox(painter, box, 6, Qt::transparent, BorderSide{theme.colorScheme.tertiary, 2});
        const QRectF badge(box.left() + 6, box.top() + 6, 22, 22);
        paintRoundedBox(painter, badge, 11, theme.colorScheme.tertiary);
        painter.setPen(theme.colorScheme.onTertiary);
        QFont font = painter.font();
        font.setPixelSize(11);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(badge, Qt::AlignCenter, badgeText());
    }
    // The decoded size, bottom left.
    QFont small = painter.font();
    small.setPixelSize(9);
    small.setBold(false);
    painter.setFont(small);
    const QString size = sizeText();
    const double textWidth = QFontMetricsF(small).horizontalAdvance(size) + 8;
    const QRectF label(box.left() + 4, box.bottom() - 18, textWidth, 14);
    paintRoundedBox(painter, label, 3, QColor(0, 0, 0, 140));
    painter.setPen(Qt::white);
    painter.drawText(label, Qt::AlignCenter, size);
    // The remove button, top right.
    paintRoundedBox(painter, removeRect(), 12, theme.colorScheme.error);
    painter.drawPixmap(removeRect().center() - QPointF(7, 7),
                       glyphPixmap(QStringLiteral("close"), 14, theme.colorScheme.onError, devicePixelRatioF()));
}

void StitchImageTile::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
        pressedAt_ = event->position().toPoint();
    }
}

void StitchImageTile::mouseMoveEvent(QMouseEvent* event)
{
    if (!pressed_ || (event->position().toPoint() - pressedAt_).manhattanLength() < QApplication::startDragDistance()) {
        return;
    }
    pressed_ = false;
    if (!params_.reorder) {
        return;
    }
    QPixmap carried(80, 80);
    carried.fill(Qt::transparent);
    {
        QPainter painter(&carried);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(0, 0, 80, 80), 8, 8);
        painter.setClipPath(clip);
        const QImage image = cache_.image(params_.path, drawnCopy());
        if (!image.isNull()) {
            painter.drawImage(QRectF(0, 0, 80, 80), fitPicture(image, {80, 80}, PictureFit::fill));
        }
    }
    dragging_ = true;
    update();
    if (!params_.reorder->run(*this, params_.reorder->mark(new QMimeData, params_.index), carried, QPoint(40, 40))) {
        return;  // the tile went during the drag
    }
    dragging_ = false;
    update();
}

void StitchImageTile::mouseReleaseEvent(QMouseEvent* event)
{
    if (!pressed_) {
        return;
    }
    pressed_ = false;
    // Called from a copy: the page sets this tile's params again from within the call.
    if (removeRect().contains(event->position())) {
        if (const std::function<void()> remove = params_.onRemove) {
            remove();
        }
    } else if (rect().contains(event->position().toPoint()) && params_.onToggle) {
        const std::function<void()> toggle = params_.onToggle;
        toggle();
    }
}

void StitchImageTile::dragEnterEvent(QDragEnterEvent* event)
{
    if (params_.reorder && params_.reorder->draggedFrom(event->mimeData())) {
        event->acceptProposedAction();
        targeted_ = true;
        update();
    }
}

void StitchImageTile::dragLeaveEvent(QDragLeaveEvent*)
{
    targeted_ = false;
    update();
}

void StitchImageTile::dropEvent(QDropEvent* event)
{
    targeted_ = false;
    update();
    const std::optional<int> from = params_.reorder ? params_.reorder->draggedFrom(event->mimeData()) : std::nullopt;
    if (!from) {
        return;
    }
    event->acceptProposedAction();
    params_.reorder->moved(*from, params_.index);
}

}  // namespace tolvane
