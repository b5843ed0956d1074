#include "features/image_tools/presentation/pages/local_tools/metadata/metadata_file_tile.h"

#include "core/widgets/tool_page/tool_page_colors.h"

#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace tolvane {

MetadataFileTile::MetadataFileTile(Params params, QWidget* parent) : QWidget(parent), params_(std::move(params))
{
    setObjectName(QStringLiteral("metadata_file_tile"));
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(params_.name);
}

void MetadataFileTile::setParams(Params params)
{
    params_ = std::move(params);
    setAccessibleName(params_.name);
    update();
}

QRectF MetadataFileTile::removeRect() const
{
    return {width() - 34.0, height() - 34.0, 26, 26};
}

void MetadataFileTile::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        return;
    }
    if (params_.removable && params_.onRemove && removeRect().contains(event->position())) {
        params_.onRemove();
    } else if (params_.onToggle) {
        params_.onToggle();
    }
}

void MetadataFileTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const ThemeData& theme = themeOf(this);
    const ColorScheme& scheme = theme.colorScheme;
    const StatusVisualTheme& status = statusVisualOf(theme);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    BorderSide border{dividerColor(theme), 1};
    if (params_.selected) {
        border = {scheme.primary, 2};
    } else if (params_.status == MetadataFileStatus::failed) {
        border = {scheme.error, 1};
    }
    paintRoundedBox(painter, box, 12, params_.selected ? scheme.primaryContainer : scheme.surfaceContainerLow, border);

    const QRectF thumb(box.x() + 6, box.y() + 6, box.width() - 12, box.height() * 0.6 - 6);
    painter.save();
    QPainterPath clip;
    clip.addRoundedRect(thumb, 8, 8);
    painter.setClipPath(clip);
    painter.fillRect(thumb, scheme.surfaceContainerHighest);
    if (params_.thumbnail.isNull()) {
        painter.drawPixmap(thumb.center() - QPointF(16, 16), glyphPixmap(QStringLiteral("image"), 32, scheme.onSurfaceVariant));
    } else {
        const QSizeF cover = QSizeF(params_.thumbnail.size()).scaled(thumb.size(), Qt::KeepAspectRatioByExpanding);
        painter.drawImage(QRectF(thumb.center().x() - cover.width() / 2, thumb.center().y() - cover.height() / 2, cover.width(),
                                 cover.height()),
                          params_.thumbnail);
    }
    painter.restore();

    QFont font = painter.font();
    font.setPointSizeF(9.5);
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    painter.setPen(scheme.onSurface);
    const double textTop = thumb.bottom() + 6;
    painter.drawText(QRectF(box.x() + 10, textTop, box.width() - 20, 18), Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(params_.name, Qt::ElideMiddle, int(box.width() - 20)));
    font.setWeight(QFont::Normal);
    font.setPointSizeF(8.5);
    painter.setFont(font);
    painter.setPen(scheme.onSurfaceVariant);
    painter.drawText(QRectF(box.x() + 10, textTop + 20, box.width() - 20, 16), Qt::AlignLeft | Qt::AlignVCenter, params_.sizeText);
    if (params_.hasMetadata) {
        const QRectF badge(box.x() + 10, textTop + 40, 38, 16);
        paintRoundedBox(painter, badge, 4, status.warningSurface);
        painter.setPen(status.warningText);
        painter.drawText(badge, Qt::AlignCenter, QStringLiteral("EXIF"));
    }
    // Selection circle.
    const QRectF circle(box.x() + 10, box.y() + 10, 22, 22);
    painter.setPen(QPen(params_.selected ? scheme.primary : QColor(255, 255, 255), 2));
    painter.setBrush(params_.selected ? QBrush(scheme.primary) : QBrush(QColor(0, 0, 0, 90)));
    painter.drawEllipse(circle);
    if (params_.selected) {
        painter.drawPixmap(circle.adjusted(3, 3, -3, -3).toRect(), glyphPixmap(QStringLiteral("check"), 16, scheme.onPrimary));
    }
    // Status badge.
    const QRectF mark(box.right() - 32, box.y() + 10, 22, 22);
    if (params_.status == MetadataFileStatus::success) {
        painter.drawPixmap(mark.toRect(), glyphPixmap(QStringLiteral("check_circle"), 22, status.success));
    } else if (params_.status == MetadataFileStatus::failed) {
        painter.drawPixmap(mark.toRect(), glyphPixmap(QStringLiteral("cancel"), 22, scheme.error));
    } else if (params_.status == MetadataFileStatus::processing) {
        painter.setPen(QPen(scheme.primary, 2.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawArc(mark.adjusted(3, 3, -3, -3), 90 * 16, -270 * 16);
    }
    if (params_.removable && params_.onRemove) {
        painter.drawPixmap(removeRect().toRect(), glyphPixmap(QStringLiteral("delete"), 22, scheme.onSurfaceVariant));
    }
}

}  // namespace tolvane
