#include "features/image_tools/presentation/pages/local_tools/resize/resize_preview_box.h"

#include "features/image_tools/presentation/pages/local_tools/common/display_image.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"

#include <QPainter>
#include <QPainterPath>

namespace tolvane {

ResizePreviewBox::ResizePreviewBox(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("resize_preview_box"));
    setMinimumHeight(200);
}

void ResizePreviewBox::setImage(const QImage& image)
{
    image_ = editorPreviewOf(image);
    update();
}

void ResizePreviewBox::setOutput(QSize output, bool fill, const QString& scaleLabel, ColorFn scaleColor)
{
    output_ = output;
    fill_ = fill;
    scaleLabel_ = scaleLabel;
    scaleColor_ = std::move(scaleColor);
    update();
}

void ResizePreviewBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const SemanticColors& semantic = semanticColors(this);
    painter.fillRect(rect(), semantic.surfaceSubtle);
    for (int j = 0; j * 20 < height(); ++j) {
        for (int i = 0; i * 20 < width(); ++i) {
            painter.fillRect(QRect(i * 20, j * 20, 20, 20), (i + j) % 2 ? semantic.surfaceSubtle : semantic.surfaceMuted);
        }
    }
    const QRectF space = QRectF(rect()).adjusted(16, 16, -16, -56);
    if (output_.isValid() && !output_.isEmpty() && space.isValid()) {
        const QSizeF box = QSizeF(output_).scaled(space.size(), Qt::KeepAspectRatio);
        const QRectF target(space.x() + (space.width() - box.width()) / 2, space.y() + (space.height() - box.height()) / 2,
                            box.width(), box.height());
        if (image_.isNull()) {
            painter.drawPixmap(target.center() - QPointF(24, 24),
                               glyphPixmap(QStringLiteral("broken_image"), 48, themeOf(this).colorScheme.onSurfaceVariant));
        } else if (fill_) {
            const QSizeF cover = QSizeF(image_.size()).scaled(target.size(), Qt::KeepAspectRatioByExpanding);
            painter.save();
            painter.setClipRect(target);
            painter.drawImage(QRectF(target.center().x() - cover.width() / 2, target.center().y() - cover.height() / 2,
                                     cover.width(), cover.height()),
                              image_);
            painter.restore();
        } else {
            painter.drawImage(target, image_);
        }
    }
    // The size pill.
    const QString size = QStringLiteral("%1 × %2").arg(output_.width()).arg(output_.height());
    QFont font = painter.font();
    font.setPointSizeF(10);
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const double badgeWidth = metrics.horizontalAdvance(scaleLabel_) + 16;
    const double pillWidth = metrics.horizontalAdvance(size) + badgeWidth + 36;
    const QRectF pill((width() - pillWidth) / 2, height() - 44, pillWidth, 32);
    QPainterPath path;
    path.addRoundedRect(pill, 16, 16);
    painter.fillPath(path, QColor(0, 0, 0, 178));
    painter.setPen(Qt::white);
    painter.drawText(QRectF(pill.x() + 14, pill.y(), pill.width(), pill.height()), Qt::AlignVCenter | Qt::AlignLeft, size);
    const QRectF badge(pill.right() - badgeWidth - 8, pill.y() + 6, badgeWidth, 20);
    QPainterPath badgePath;
    badgePath.addRoundedRect(badge, 10, 10);
    painter.fillPath(badgePath, scaleColor_ ? scaleColor_(themeOf(this)) : QColor());
    painter.drawText(badge, Qt::AlignCenter, scaleLabel_);
}

}  // namespace tolvane
